#include "game/AllGameTypes.h"

#include "game/GameTypes.h"

namespace lanebound {

void RegisterAllGameTypes(engine::ComponentRegistry& registry) {
    RegisterGameTypes(registry);
}

} // namespace lanebound
