#include "game/Running.h"

#include "game/Game.h"
#include "player/CharacterCamera.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

Running* Running::Instance() {
    static engine::InstanceCache<Running> cache;
    return cache.Get();
}

engine::Routine Running::Begin() {
    Game* game = Game::Instance();
    if (!game) co_return;
    if (game->characterCamera) game->characterCamera->SetEnabled(true);
    for (;;) {
        game->LayTrackChunks();
        game->HandleControls();
        game->UpdateMeters();
        co_yield engine::Routine::NextFrame;
    }
}

} // namespace lanebound
