/*
 * Finds the scene's revive through one cache that callers share.
 */
#include "player/ReviveLink.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

ReviveLink* ReviveLink::Instance() {
    static engine::InstanceCache<ReviveLink> cache;
    return cache.Get();
}

} // namespace lanebound
