/*
 * Adds a silver chest to the profile, then counts and scores the pickup; the final base call
 * clears canPickup, so repeated notifications do nothing until reactivation.
 */
#include "track/pickups/ChestPickup.h"

#include "track/TrackLinks.h"
#include "track/pickups/PickupParticles.h"

namespace lanebound {

void ChestPickup::NotifyPickup(PickupParticles* pickupParticles) {
    if (!canPickup) return;
    TrackGameLink& game = TrackLinks::Game();
    TrackLinks::Profile().AddSilverChest();
    game.Count(TrackGameLink::Counter::chestPickups, 1);
    if (pickupParticles) pickupParticles->PickedupPowerUp();
    game.AddScoreForPickup(PropType::sliverChest);
    IPickup::NotifyPickup(pickupParticles);
}

} // namespace lanebound
