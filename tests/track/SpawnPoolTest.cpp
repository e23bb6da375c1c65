// Pools: growth on demand, the single update walk, slow trimming and the look broadcast.
#include "TrackFixture.h"

#include "track/PoolManager.h"
#include "track/SpawnObject.h"
#include "track/SpawnPool.h"

using namespace lanebound;
using track_testing::TrackFixture;

class Pools : public TrackFixture {
protected:
    // The name, interval and prefab are set between BeginBuild and EndBuild, so the pool has them
    // by the time it wakes.
    SpawnPool& MakePool(float interval = 5.0f) {
        world().BeginBuild();
        auto& pool = world().CreateGameObject("CoinPool").AddComponent<SpawnPool>();
        pool.poolName = "Coin";
        pool.cleanupIntervalInSeconds = interval;
        pool.objectPrefab = [this](engine::Transform& parent) -> engine::GameObject& {
            ++made;
            return world().CreateGameObject("coin", &parent);
        };
        world().EndBuild();
        return pool;
    }
    // Counts the prefab calls, which tells a newly made object from a reused one.
    int made = 0;
};

// Follows one object through a full round: made at y -1000 by the first Get, moved to y -2000 by
// Put, and handed out again by the second Get. The prefab count staying at 1 proves that the
// second Get made nothing.
TEST_F(Pools, GetOnAnEmptyPoolMakesOneAtTheSpawnPoint) {
    SpawnPool& pool = MakePool();
    SpawnObject* o = pool.Get();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->transform().Position(), glm::vec3(0.0f, -1000.0f, 0.0f));
    EXPECT_EQ(pool.ActiveCount(), 1);
    EXPECT_EQ(pool.SpareCount(), 0);
    pool.Put(*o);
    EXPECT_EQ(o->transform().Position().y, -2000.0f);
    EXPECT_TRUE(o->gameObject().ActiveSelf()) << "returned objects are parked, not switched off";
    EXPECT_EQ(pool.Get(), o);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(PoolManager::Instance()->GetSpawnPool("Coin"), &pool);
}

TEST_F(Pools, TrimmingTakesOneMoreThanTheTrimSizeEachPeriod) {
    SpawnPool& pool = MakePool(5.0f);
    std::vector<SpawnObject*> out;
    for (int i = 0; i < 13; ++i) out.push_back(pool.Get());
    // Ten of the thirteen objects go back, leaving 10 spares and 3 handed out. Each period removes
    // five, so the spares go from 10 to 5 to 0.
    pool.Put(std::vector<SpawnObject*>(out.begin(), out.begin() + 10));
    // Five seconds at 60 frames each, with two frames to spare so that the first period has surely
    // ended.
    Frames(5 * 60 + 2);
    EXPECT_EQ(pool.SpareCount(), 5);
    Frames(5 * 60);
    EXPECT_EQ(pool.SpareCount(), 0);
    EXPECT_EQ(pool.ActiveCount(), 3) << "handed-out objects are never trimmed";
}

TEST_F(Pools, UpdateWalkSurvivesObjectsReturningThemselves) {
    SpawnPool& pool = MakePool();
    std::vector<int> updates(4, 0);
    for (int i = 0; i < 4; ++i) {
        SpawnObject* o = pool.Get();
        // The object and its number are captured by value because the loop's variables are gone
        // when the handler runs; the pool and the counts outlive it.
        o->onUpdate.Subscribe([&pool, &updates, o, i] {
            updates[static_cast<std::size_t>(i)] += 1;
            if (i % 2 == 1) pool.Put(*o);
        });
    }
    Frames(1);
    // Objects 1 and 3 return themselves in the middle of the walk, yet no neighbour is skipped or
    // updated twice. In the next frame only 0 and 2 are still handed out, so only their counts
    // rise.
    EXPECT_EQ(updates, (std::vector<int>{1, 1, 1, 1}));
    Frames(1);
    EXPECT_EQ(updates, (std::vector<int>{2, 1, 2, 1}));
}

TEST_F(Pools, LookChangeReachesOnlyHandedOutObjects) {
    SpawnPool& pool = MakePool();
    SpawnObject* out = pool.Get();
    SpawnObject* spare = pool.Get();
    pool.Put(*spare);
    int outLooks = 0, spareLooks = 0;
    out->onSpawnedObjectChange.Subscribe([&](bool on) { outLooks += on; });
    spare->onSpawnedObjectChange.Subscribe([&](bool on) { spareLooks += on; });
    PoolManager::Instance()->ResetSpawnedObjects("Coin", true);
    // An unknown pool name is ignored; the count of 1 below shows that it reached no object of the
    // other pool.
    PoolManager::Instance()->ResetSpawnedObjects("NoSuchPool", true);
    EXPECT_EQ(outLooks, 1);
    EXPECT_EQ(spareLooks, 0);
}
