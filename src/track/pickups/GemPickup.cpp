/*
 * Adds one key to the profile and counts the gem, leaving the hiding and the block on repeat
 * collection to the base.
 */
#include "track/pickups/GemPickup.h"

#include "track/TrackLinks.h"
#include "track/pickups/PickupParticles.h"

namespace lanebound {

void GemPickup::NotifyPickup(PickupParticles* pickupParticles) {
    if (!canPickup) return;
    TrackGameLink& game = TrackLinks::Game();
    TrackLinks::Profile().AddKeys(1);
    game.Count(TrackGameLink::Counter::gemsPickup, 1);
    if (pickupParticles) pickupParticles->PickedupPowerUp();
    IPickup::NotifyPickup(pickupParticles);
}

} // namespace lanebound
