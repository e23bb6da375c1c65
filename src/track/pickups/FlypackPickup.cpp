/*
 * Counts the pickup and starts the flypack; the base call then clears canPickup, so a repeated
 * notification cannot start it again.
 */
#include "track/pickups/FlypackPickup.h"

#include "track/TrackLinks.h"
#include "track/pickups/PickupParticles.h"

namespace lanebound {

void FlypackPickup::NotifyPickup(PickupParticles* pickupParticles) {
    if (!canPickup) return;
    TrackGameLink& game = TrackLinks::Game();
    game.Count(TrackGameLink::Counter::flypackPickups, 1);
    game.StartFlypack();
    if (pickupParticles) pickupParticles->PickedupPowerUp();
    IPickup::NotifyPickup(pickupParticles);
}

} // namespace lanebound
