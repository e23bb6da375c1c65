#include "game/EndlessManager.h"

#include "game/Game.h"
#include "game/Running.h"

#include "engine/core/Time.h"
#include "engine/scene/InstanceCache.h"

namespace lanebound {

EndlessManager* EndlessManager::Instance() {
    static engine::InstanceCache<EndlessManager> cache;
    return cache.Get();
}

engine::Routine EndlessManager::Intro() {
    isDead = false;
    co_yield engine::Routine::NextFrame;
    runStartTime = engine::Time::GameTime();
    if (Game* game = Game::Instance()) game->ChangeState(game->Running());
    co_yield engine::Routine::NextFrame;
}

void EndlessManager::ReviveNow(bool autoRevive) {
    Game* game = Game::Instance();
    if (game) game->IsInGame = true;
    if (!autoRevive) {
        StopAllRoutines();
        if (game) game->ChangeState(game->Running());
    }
    runStartTime = engine::Time::GameTime();
    canRevive = false;
    isDead = false;
}

} // namespace lanebound
