/*
 * Adds the coinmagnet power-up and counts it, then lets the base hide the pickup and clear
 * canPickup, so repeats are ignored until reactivation.
 */
#include "track/pickups/CoinMagnetPickup.h"

#include "track/TrackLinks.h"
#include "track/pickups/PickupParticles.h"

namespace lanebound {

void CoinMagnetPickup::NotifyPickup(PickupParticles* pickupParticles) {
    if (!canPickup) return;
    TrackGameLink& game = TrackLinks::Game();
    game.AddPowerup(PropType::coinmagnet);
    game.Count(TrackGameLink::Counter::coinMagnetsPickups, 1);
    if (pickupParticles) pickupParticles->PickedupPowerUp();
    IPickup::NotifyPickup(pickupParticles);
}

} // namespace lanebound
