#include "player/CharacterModel.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

CharacterModel* CharacterModel::Instance() {
    static engine::InstanceCache<CharacterModel> cache;
    return cache.Get();
}

} // namespace lanebound
