#include "powerups/Flypack.h"

#include "player/RunnerGameLink.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

Flypack* Flypack::Instance() {
    static engine::InstanceCache<Flypack> cache;
    return cache.Get();
}

engine::Routine Flypack::Begin() {
    // The flypack hands straight back to the running state: the runner stays on the ground.
    if (RunnerGameLink* game = RunnerGameLink::Instance()) game->ReturnToRunning();
    co_yield engine::Routine::NextFrame;
}

} // namespace lanebound
