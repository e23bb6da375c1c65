/*
 * Finds the scene's game controller through one cache that callers share.
 */
#include "player/RunnerGameLink.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

RunnerGameLink* RunnerGameLink::Instance() {
    static engine::InstanceCache<RunnerGameLink> cache;
    return cache.Get();
}

} // namespace lanebound
