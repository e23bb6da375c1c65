#include "powerups/SpringJump.h"

#include "game/Game.h"
#include "game/Running.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

SpringJump* SpringJump::Instance() {
    static engine::InstanceCache<SpringJump> cache;
    return cache.Get();
}

engine::Routine SpringJump::Begin() {
    // No jump yet: the runner keeps running on the ground.
    if (Game* game = Game::Instance(); game && game->Running()) game->ChangeState(game->Running());
    co_yield engine::Routine::NextFrame;
}

} // namespace lanebound
