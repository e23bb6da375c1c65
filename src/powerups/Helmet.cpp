#include "powerups/Helmet.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

Helmet* Helmet::Instance() {
    static engine::InstanceCache<Helmet> cache;
    return cache.Get();
}

void Helmet::ResetState() {
    isActive = false;
    isInCooldown = false;
    isAllowed = true;
}

} // namespace lanebound
