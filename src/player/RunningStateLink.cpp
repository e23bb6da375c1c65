/*
 * Finds the scene's running state through one cache that callers share.
 */
#include "player/RunningStateLink.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

RunningStateLink* RunningStateLink::Instance() {
    static engine::InstanceCache<RunningStateLink> cache;
    return cache.Get();
}

} // namespace lanebound
