#include "game/RaceManager.h"

#include "game/Game.h"
#include "game/Running.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

RaceManager* RaceManager::Instance() {
    static engine::InstanceCache<RaceManager> cache;
    return cache.Get();
}

engine::Routine RaceManager::Intro() {
    co_yield engine::Routine::NextFrame;
    if (Game* game = Game::Instance()) game->ChangeState(game->Running());
    co_yield engine::Routine::NextFrame;
}

} // namespace lanebound
