/*
 * Hands the caller's registry to seven per-area functions in turn and keeps nothing itself; a new
 * area needs its include and its call added here.
 */
#include "assembly/AllGameTypes.h"

#include "game/GameTypes.h"
#include "player/PlayerTypes.h"
#include "powerups/PowerupTypes.h"
#include "presentation/PresentationTypes.h"
#include "ranking/RankingTypes.h"
#include "track/TrackTypes.h"
#include "ui/UiTypes.h"

namespace lanebound {

void RegisterAllGameTypes(engine::ComponentRegistry& registry) {
    RegisterGameTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterPowerupTypes(registry);
    RegisterPresentationTypes(registry);
    RegisterTrackTypes(registry);
    RegisterUiTypes(registry);
    RegisterRankingTypes(registry);
}

} // namespace lanebound
