/*
 * Adds the doubleMultiplier power-up and counts it while canPickup holds; the base call comes last
 * because it clears the flag that guards against repeats.
 */
#include "track/pickups/DoubleScoreMultiplierPickup.h"

#include "track/TrackLinks.h"
#include "track/pickups/PickupParticles.h"

namespace lanebound {

void DoubleScoreMultiplierPickup::NotifyPickup(PickupParticles* pickupParticles) {
    if (!canPickup) return;
    TrackGameLink& game = TrackLinks::Game();
    game.AddPowerup(PropType::doubleMultiplier);
    game.Count(TrackGameLink::Counter::doubleMultiplierPickups, 1);
    if (pickupParticles) pickupParticles->PickedupPowerUp();
    IPickup::NotifyPickup(pickupParticles);
}

} // namespace lanebound
