// The flypack: the game switches the runner into flight.
#pragma once

#include "track/pickups/IPickup.h"

namespace lanebound {

class FlypackPickup : public IPickup {
public:
    void NotifyPickup(PickupParticles* pickupParticles) override;
};

} // namespace lanebound
