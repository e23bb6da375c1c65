/*
 * Pools add themselves from SpawnPool::Awake and are held here by weak reference only, so a lookup
 * can give null and has to be checked.
 */
#include "track/PoolManager.h"

#include "track/SpawnPool.h"

#include "platform/FindOrCreateSingleton.h"

#include "engine/scene/GameObject.h"

namespace lanebound {

PoolManager* PoolManager::Instance() {
    static engine::InstanceCache<PoolManager> cache;
    return FindOrCreateSingleton(cache, "PoolManager", false);
}

void PoolManager::AddSpawnPool(SpawnPool& pool) { pools[pool.poolName] = engine::WeakRef<SpawnPool>(&pool); }

SpawnPool* PoolManager::GetSpawnPool(const std::string& name) const {
    auto it = pools.find(name);
    return it == pools.end() ? nullptr : it->second.Get();
}

void PoolManager::ResetSpawnedObjects(const std::string& name, bool active) {
    // Runs as a routine of the manager, not of the pool.
    if (SpawnPool* pool = GetSpawnPool(name)) StartRoutine(pool->OnObjectsChange(active));
}

} // namespace lanebound
