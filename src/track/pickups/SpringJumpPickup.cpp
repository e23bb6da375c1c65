/*
 * Collecting the shoes counts the pickup and starts the spring jump before the base class handles
 * the rest. When pickup is disabled or a flight is running, none of this happens.
 */
#include "track/pickups/SpringJumpPickup.h"

#include "track/TrackLinks.h"
#include "track/pickups/PickupParticles.h"

namespace lanebound {

void SpringJumpPickup::NotifyPickup(PickupParticles* pickupParticles) {
    if (!canPickup) return;
    TrackGameLink& game = TrackLinks::Game();
    if (game.IsInFlypackMode()) return;
    game.Count(TrackGameLink::Counter::springJumperPickups, 1);
    game.StartSpringJump(willShowPickup);
    if (pickupParticles) pickupParticles->PickedupPowerUp();
    IPickup::NotifyPickup(pickupParticles);
}

} // namespace lanebound
