// The spring-jump shoes: the game starts a spring jump (not during a flight).
#pragma once

#include "track/pickups/IPickup.h"

namespace lanebound {

class SpringJumpPickup : public IPickup {
public:
    void NotifyPickup(PickupParticles* pickupParticles) override;

    bool willShowPickup = true;
};

} // namespace lanebound
