#include "track/PoolManager.h"

#include "track/SpawnPool.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"

namespace lanebound {

PoolManager* PoolManager::Instance() {
    static engine::InstanceCache<PoolManager> cache;
    if (PoolManager* found = cache.Get()) return found;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    PoolManager& made = world->CreateGameObject("PoolManager").AddComponent<PoolManager>();
    cache.Set(&made);
    return &made;
}

void PoolManager::AddSpawnPool(SpawnPool& pool) { pools[pool.poolName] = engine::WeakRef<SpawnPool>(&pool); }

SpawnPool* PoolManager::GetSpawnPool(const std::string& name) const {
    auto it = pools.find(name);
    return it == pools.end() ? nullptr : it->second.Get();
}

void PoolManager::ResetSpawnedObjects(const std::string& name, bool active) {
    if (SpawnPool* pool = GetSpawnPool(name)) StartRoutine(pool->OnObjectsChange(active));
}

} // namespace lanebound
