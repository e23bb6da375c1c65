/*
 * Registers the game, player and track component types with one registry, one group after another.
 */
#include "game/AllGameTypes.h"

#include "game/GameTypes.h"
#include "player/PlayerTypes.h"
#include "track/TrackTypes.h"

namespace lanebound {

void RegisterAllGameTypes(engine::ComponentRegistry& registry) {
    RegisterGameTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterTrackTypes(registry);
}

} // namespace lanebound
