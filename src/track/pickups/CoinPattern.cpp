/*
 * Borrows coins from a named pool and tracks them in activeobjs, so that the same set can be
 * toggled and later given back. Setup must have found the pool before PlaceCoin runs, because
 * PlaceCoin uses it unchecked.
 */
#include "track/pickups/CoinPattern.h"

#include "track/PoolManager.h"
#include "track/SpawnObject.h"
#include "track/SpawnPool.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

void CoinPattern::Setup() {
    PoolManager* manager = PoolManager::Instance();
    pool = manager ? manager->GetSpawnPool(poolName) : nullptr;
    if (!pool) {
        engine::Log::Error("The PoolManager has not a " + poolName + " spawnPool!!!");
        return;
    }
    BaseO::Setup();
}

SpawnObject* CoinPattern::PlaceCoin(const glm::vec3& worldPoint) {
    SpawnObject* coin = pool->Get();
    // When the pool yields no coin, activeobjs stays free of null entries, which the loops below
    // depend on.
    if (!coin) return nullptr;
    coin->transform().SetParent(&transform(), true);
    coin->transform().SetPosition(worldPoint);
    coin->Activate();
    activeobjs.push_back(coin);
    return coin;
}

void CoinPattern::ToggleCoinVisibility(bool active) {
    for (SpawnObject* coin : activeobjs) {
        if (active) {
            coin->Activate();
        } else {
            // Hidden coins stay in activeobjs, so RemoveCoins still returns them.
            coin->Deactivate();
        }
    }
}

void CoinPattern::RemoveCoins() {
    for (SpawnObject* coin : activeobjs) coin->Deactivate();
    if (pool) pool->Put(activeobjs);
    activeobjs.clear();
}

} // namespace lanebound
