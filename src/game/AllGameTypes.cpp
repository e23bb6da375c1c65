#include "game/AllGameTypes.h"

#include "game/GameTypes.h"
#include "player/PlayerTypes.h"

namespace lanebound {

void RegisterAllGameTypes(engine::ComponentRegistry& registry) {
    RegisterGameTypes(registry);
    RegisterPlayerTypes(registry);
}

} // namespace lanebound
