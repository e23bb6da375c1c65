// Double coins: starts the doubler on the runner's power-up set.
#pragma once

#include "track/pickups/IPickup.h"

namespace lanebound {

class DoubleCoinPickup : public IPickup {
public:
    void NotifyPickup(PickupParticles* pickupParticles) override;
};

} // namespace lanebound
