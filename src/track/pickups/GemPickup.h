// A gem: one more key in the profile.
#pragma once

#include "track/pickups/IPickup.h"

namespace lanebound {

class GemPickup : public IPickup {
public:
    void NotifyPickup(PickupParticles* pickupParticles) override;
};

} // namespace lanebound
