#include "powerups/SpringJump.h"

#include "player/RunnerGameLink.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

SpringJump* SpringJump::Instance() {
    static engine::InstanceCache<SpringJump> cache;
    return cache.Get();
}

engine::Routine SpringJump::Begin() {
    // No jump yet: the runner keeps running on the ground.
    if (RunnerGameLink* game = RunnerGameLink::Instance()) game->ReturnToRunning();
    co_yield engine::Routine::NextFrame;
}

} // namespace lanebound
