// The coin magnet: starts the magnet on the runner's power-up set.
#pragma once

#include "track/pickups/IPickup.h"

namespace lanebound {

class CoinMagnetPickup : public IPickup {
public:
    void NotifyPickup(PickupParticles* pickupParticles) override;
};

} // namespace lanebound
