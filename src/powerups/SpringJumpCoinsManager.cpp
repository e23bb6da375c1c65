/*
 * Takes coins from a pool found on the first row and keeps them in one list, so that all rows go
 * back together.
 */
#include "powerups/SpringJumpCoinsManager.h"

#include "track/PoolManager.h"
#include "track/SpawnObject.h"
#include "track/SpawnPool.h"
#include "track/Track.h"

#include "engine/scene/GameObject.h"

namespace lanebound {

void SpringJumpCoinsManager::placeRow(float z, float height) {
    const Track* track = Track::Instance();
    if (!track) return;
    if (!pool) {
        if (PoolManager* manager = PoolManager::Instance()) pool = manager->GetSpawnPool("Coin");
    }
    if (!pool) return;
    for (int lane = 0; lane < track->numberOfTracks; ++lane) {
        SpawnObject* coin = pool->Get();
        if (!coin) return;
        coin->transform().SetPosition(track->GetPosition(track->GetTrackX(lane), z) + glm::vec3(0.0f, height, 0.0f));
        MoveCoin(*coin);
    }
}

void SpringJumpCoinsManager::MoveCoin(SpawnObject& coin) {
    coin.Activate();
    objs.push_back(&coin);
}

void SpringJumpCoinsManager::ReleaseCoins() {
    // The coins are deactivated before the pool takes them back. Clearing the list afterwards
    // keeps a second call from returning the same coins again.
    for (SpawnObject* coin : objs) coin->Deactivate();
    if (pool) pool->Put(objs);
    objs.clear();
}

} // namespace lanebound
