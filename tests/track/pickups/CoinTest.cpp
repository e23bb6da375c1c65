// Coins and coin patterns: what one coin counts, the pitch ladder of the coin sound, the double
// look, and the coins a straight line and a jump arc take from the pool.
#include "../TrackFixture.h"

#include "track/SpawnObject.h"
#include "track/SpawnPool.h"
#include "track/catalogue/TrackSceneBuilder.h"
#include "track/pickups/Coin.h"
#include "track/pickups/LineManager.h"
#include "track/pickups/ObjectJumpCurve.h"
#include "track/pickups/ObjectLine.h"
#include "track/pickups/PickupParticles.h"

#include <cmath>

using namespace lanebound;
using track_testing::TrackFixture;

// Lays coins from a real pool and compares what pickups report to the fixture's game and profile
// with what is expected. Single coins come through LaidCoin, while the pattern tests activate a
// line or an arc, which takes its own coins from the same pool. The pool and the effects are built
// in the constructor, so both exist before a test builds a pattern.
class Coins : public TrackFixture {
protected:
    Coins() {
        world().BeginBuild();
        pool = &world().CreateGameObject("CoinPool").AddComponent<SpawnPool>();
        // Patterns look up their pool by name, and a line left at its default name finds this one.
        pool->poolName = "Coin";
        pool->objectPrefab = [](engine::Transform& parent) -> engine::GameObject& { return TrackSceneBuilder::MakeCoin(parent); };
        effects = &world().CreateGameObject("Effects").AddComponent<PickupParticles>();
        world().EndBuild();
    }

    // The coin is placed before it is activated, so whatever reacts to the activation already sees
    // the final position.
    Coin& LaidCoin(const glm::vec3& at) {
        SpawnObject* o = pool->Get();
        o->transform().SetPosition(at);
        o->Activate();
        return *o->gameObject().GetComponent<Coin>();
    }

    // Needs at least one pickup before it, since back() on an empty list is undefined.
    float LastPitch() const { return game.sounds.back().second; }

    SpawnPool* pool = nullptr;
    PickupParticles* effects = nullptr;
};

TEST_F(Coins, ACoinCountsOnceByKindAndLane) {
    runner.lane = 2;
    runner.position = {20.0f, 30.0f, 0.0f};
    game.flypack = true;
    Coin& coin = LaidCoin({20.0f, 29.0f, 10.0f});
    coin.NotifyPickup(effects);
    // The second call on the same coin must change nothing: one coin and one sound, though that
    // coin adds to several counters.
    coin.NotifyPickup(effects);
    EXPECT_EQ(game.coins, 1);
    EXPECT_EQ(game.counts[TrackGameLink::Counter::coinsInAir], 1);
    EXPECT_EQ(game.counts[TrackGameLink::Counter::coinsWithFlypack], 1);
    EXPECT_EQ(game.counts[TrackGameLink::Counter::coinsCollectedOnRightTrack], 1);
    EXPECT_EQ(game.sounds.size(), 1u);

    profile.doubleCoins = true;
    LaidCoin({0.0f, 0.0f, 20.0f}).NotifyPickup(effects);
    // With doubling on, the second coin is worth 2, so the total goes from 1 to 3.
    EXPECT_EQ(game.coins, 3);
}

TEST_F(Coins, PitchHoldsOnTheGroundAndClimbsSixteenSemitonesInTheAir) {
    for (int i = 0; i < 5; ++i) LaidCoin({0.0f, 0.0f, 15.0f * i}).NotifyPickup(effects);
    EXPECT_FLOAT_EQ(LastPitch(), 1.0f);
    std::vector<float> pitches;
    for (int i = 0; i < 20; ++i) {
        LaidCoin({0.0f, 12.0f, 100.0f + 15.0f * i}).NotifyPickup(effects);
        pitches.push_back(LastPitch());
    }
    // Entry n is n + 1 semitones up, each a factor of 2^(1/12): the first is about 1.059 and the
    // sixteenth about 2.52. The ladder then holds, so entry 19 equals entry 15.
    EXPECT_NEAR(pitches[0], std::pow(2.0f, 1.0f / 12.0f), 1e-4);
    EXPECT_NEAR(pitches[15], std::pow(2.0f, 16.0f / 12.0f), 1e-4);
    EXPECT_FLOAT_EQ(pitches[19], pitches[15]);
    LaidCoin({0.0f, 29.0f, 500.0f}).NotifyPickup(effects);
    EXPECT_FLOAT_EQ(LastPitch(), 1.0f) << "a roof coin starts the ladder again";
}

TEST_F(Coins, DoubleLookFollowsTheBroadcastAndTheProfile) {
    Coin& early = LaidCoin({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(early.meshRenderer->Enabled());
    profile.doubleCoins = true;
    // A coin already laid changes only when told, so the broadcast is sent by hand here. The later
    // coin gets no such call and must take its look from the profile.
    for (SpawnObject* o : pool->activeObject) o->OnSpawnedObjectChange(true);
    EXPECT_FALSE(early.meshRenderer->Enabled());
    EXPECT_TRUE(early.doubleRender->Enabled());
    Coin& late = LaidCoin({0.0f, 0.0f, 50.0f});
    EXPECT_TRUE(late.doubleRender->Enabled());
}

TEST_F(Coins, LinesAndArcsTakeTheirCoinsAndGiveThemBack) {
    world().BeginBuild();
    engine::GameObject& lineObject = world().CreateGameObject("Line");
    auto& line = lineObject.AddComponent<ObjectLine>();
    engine::GameObject& arcObject = world().CreateGameObject("Arc");
    arcObject.transform().SetPosition({0.0f, 0.0f, 200.0f});
    auto& arc = arcObject.AddComponent<ObjectJumpCurve>();
    world().EndBuild();
    line.trackObject()->Activate();
    EXPECT_EQ(line.Coins().size(), 7u) << "0 to 90 every 15";
    arc.trackObject()->Activate();
    const std::size_t arcCoins = arc.Coins().size();
    // A normal jump at 110 units/s covers about 98 units: coins every 15.
    EXPECT_EQ(arcCoins, 7u);
    float top = 0.0f;
    for (SpawnObject* c : arc.Coins()) top = std::max(top, c->transform().Position().y);
    // Coins stand every 15 units, so none need be exactly at the highest point; the margin of 1
    // allows for that.
    EXPECT_NEAR(top, 20.0f, 1.0f);
    line.trackObject()->Deactivate();
    arc.trackObject()->Deactivate();
    EXPECT_EQ(pool->ActiveCount(), 0);
    // Both patterns held 7 coins at the same time, so the pool had to provide 14, and all are
    // spare again.
    EXPECT_EQ(pool->SpareCount(), 14);
}

TEST_F(Coins, APatternWithoutItsPoolSaysSoAndStaysInert) {
    engine::LogCapture log;
    world().BeginBuild();
    auto& line = world().CreateGameObject("Line").AddComponent<ObjectLine>();
    // The name is changed before EndBuild because the pool is looked up, and the error logged,
    // during the build.
    line.poolName = "Gold";
    world().EndBuild();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The PoolManager has not a Gold spawnPool!!!"));
    EXPECT_EQ(line.trackObject(), nullptr) << "never subscribed, so never activated";
}

TEST_F(Coins, AHighLineStaysHiddenUntilTheSpringJumpShowsIt) {
    world().BeginBuild();
    engine::GameObject& o = world().CreateGameObject("HighLine");
    o.transform().SetPosition({0.0f, 90.0f, 100.0f});
    auto& line = o.AddComponent<ObjectLine>();
    world().EndBuild();
    line.trackObject()->Activate();
    ASSERT_FALSE(line.Coins().empty());
    Coin* coin = line.Coins().front()->gameObject().GetComponent<Coin>();
    // At height 90 the coins are placed but cannot be picked up until the manager shows the lines.
    EXPECT_FALSE(coin->CanPickup());
    LineManager::Instance()->ToggleLines(true);
    EXPECT_TRUE(coin->CanPickup());
    LineManager::Instance()->ClearTopLevelLines();
    EXPECT_TRUE(line.Coins().empty());
    EXPECT_TRUE(LineManager::Instance()->topLevelPlaced.empty());
}
