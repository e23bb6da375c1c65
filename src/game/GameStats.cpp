#include "game/GameStats.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

GameStats* GameStats::Instance() {
    static engine::InstanceCache<GameStats> cache;
    return cache.Get();
}

// No power-up registers a timer yet, so there is nothing to count down.
void GameStats::UpdatePowerupTimes(float /*deltaTime*/) {}

} // namespace lanebound
