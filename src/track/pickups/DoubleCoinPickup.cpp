/*
 * Adds the doubleCoins power-up and counts it, plays the effect if a particles component was
 * given, and ends collection through the base call.
 */
#include "track/pickups/DoubleCoinPickup.h"

#include "track/TrackLinks.h"
#include "track/pickups/PickupParticles.h"

namespace lanebound {

void DoubleCoinPickup::NotifyPickup(PickupParticles* pickupParticles) {
    if (!canPickup) return;
    TrackGameLink& game = TrackLinks::Game();
    game.AddPowerup(PropType::doubleCoins);
    game.Count(TrackGameLink::Counter::doubleCoinsPickups, 1);
    if (pickupParticles) pickupParticles->PickedupPowerUp();
    IPickup::NotifyPickup(pickupParticles);
}

} // namespace lanebound
