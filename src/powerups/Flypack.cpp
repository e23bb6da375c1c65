#include "powerups/Flypack.h"

#include "game/Game.h"
#include "game/Running.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

Flypack* Flypack::Instance() {
    static engine::InstanceCache<Flypack> cache;
    return cache.Get();
}

engine::Routine Flypack::Begin() {
    // No flight yet: the runner keeps running on the ground.
    if (Game* game = Game::Instance(); game && game->Running()) game->ChangeState(game->Running());
    co_yield engine::Routine::NextFrame;
}

} // namespace lanebound
