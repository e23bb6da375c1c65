// Base of everything the runner collects: shows and hides the pickup, enables its collider while
// it can be picked up, and disappears once picked up. Subclasses apply their effect first.
#pragma once

#include "track/BaseO.h"

namespace lanebound {

class Glow;
class PickupParticles;

class IPickup : public BaseO {
public:
    // Pickups start hidden and not collectable until their piece wakes them.
    void Setup() override;
    void OnActivate() override;
    void OnDeactivate() override;
    // Applies the pickup's effect; the runner hands in its pickup-effects component (may be null).
    virtual void NotifyPickup(PickupParticles* pickupParticles);
    void SetVisible(bool visible);
    bool CanPickup() const { return canPickup; }

    engine::Component* pickupCollider = nullptr;
    engine::Component* meshRenderer = nullptr;
    Glow* glow = nullptr;
    bool canPickup = false;
};

} // namespace lanebound
