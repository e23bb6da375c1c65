#include "game/Revive.h"

#include "game/EndlessManager.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

Revive* Revive::Instance() {
    static engine::InstanceCache<Revive> cache;
    return cache.Get();
}

bool Revive::CanRevive() const {
    EndlessManager* manager = EndlessManager::Instance();
    return manager && manager->IsDead();
}

bool Revive::SendRevive() {
    if (!CanRevive()) return false;
    EndlessManager::Instance()->ReviveNow(false);
    return true;
}

} // namespace lanebound
