// A silver chest: one more chest in the profile, counted and scored as a pickup.
#pragma once

#include "track/pickups/IPickup.h"

namespace lanebound {

class ChestPickup : public IPickup {
public:
    void NotifyPickup(PickupParticles* pickupParticles) override;
};

} // namespace lanebound
