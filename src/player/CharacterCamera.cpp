#include "player/CharacterCamera.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

CharacterCamera* CharacterCamera::Instance() {
    static engine::InstanceCache<CharacterCamera> cache;
    return cache.Get();
}

} // namespace lanebound
