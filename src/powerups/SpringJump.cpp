#include "powerups/SpringJump.h"

#include "player/RunnerGameLink.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

SpringJump* SpringJump::Instance() {
    static engine::InstanceCache<SpringJump> cache;
    return cache.Get();
}

engine::Routine SpringJump::Begin() {
    // The spring jump hands straight back to the running state: the runner stays on the ground.
    if (RunnerGameLink* game = RunnerGameLink::Instance()) game->ReturnToRunning();
    co_yield engine::Routine::NextFrame;
}

} // namespace lanebound
