// Small behaviours on pieces: a triggered object's relay placed ahead by speed, a tunnel telling
// the running state, and the flypack's coin trail growing one coin per frame.
#include "TrackFixture.h"

#include "track/OnTriggerObject.h"
#include "track/SpawnObject.h"
#include "track/SpawnPool.h"
#include "track/TrackObject.h"
#include "track/TriggerO.h"
#include "track/Tunnel.h"
#include "track/catalogue/TrackSceneBuilder.h"
#include "track/pickups/InAirCoinsManager.h"

#include "engine/physics/BoxCollider.h"

using namespace lanebound;
using track_testing::TrackFixture;

namespace {

struct StairRunner : track_testing::FakeRunner {
    void StartTunnel(float length) override { calls.push_back("tunnel " + std::to_string(static_cast<int>(length))); }
    void EndTunnel() override { calls.push_back("end tunnel"); }
    std::vector<std::string> calls;
};

} // namespace

class Behaviours : public TrackFixture {
protected:
    // A flight's coin trail on a track, drawing from a coin pool of its own.
    InAirCoinsManager& MakeTrail() {
        world().BeginBuild();
        coinPool = &world().CreateGameObject("CoinPool").AddComponent<SpawnPool>();
        coinPool->poolName = "Coin";
        coinPool->objectPrefab = [](engine::Transform& parent) -> engine::GameObject& { return TrackSceneBuilder::MakeCoin(parent); };
        MakeTrack();
        auto& trail = world().CreateGameObject("Trail").AddComponent<InAirCoinsManager>();
        world().EndBuild();
        return trail;
    }
    SpawnPool* coinPool = nullptr;
};

TEST_F(Behaviours, ATriggeredObjectAtSpeedZeroPlacesItsRelayByTheSlowestSpeed) {
    world().BeginBuild();
    engine::GameObject& o = world().CreateGameObject("Signal");
    auto& relay = world().CreateGameObject("Relay", &o.transform()).AddComponent<OnTriggerObject>();
    auto& triggered = o.AddComponent<TriggerO>();
    triggered.onTrigger = &relay;
    triggered.interval = 2.0f;
    world().EndBuild();
    game.speed = 0.0f;
    triggered.trackObject()->Activate();
    EXPECT_EQ(relay.transform().LocalPosition(), glm::vec3(0.0f, 0.0f, -220.0f));
    game.speed = 150.0f;
    triggered.trackObject()->Activate();
    EXPECT_EQ(relay.transform().LocalPosition(), glm::vec3(0.0f, 0.0f, -300.0f));
}

TEST_F(Behaviours, ATunnelTellsTheRunningStateOnlyAboutThePlayer) {
    StairRunner stairs;
    TrackLinks::SetRunner(&stairs);
    engine::GameObject& zone = world().CreateGameObject("tunnel");
    zone.AddComponent<engine::BoxCollider>().SetSize({60.0f, 40.0f, 120.0f});
    auto& tunnel = zone.AddComponent<Tunnel>();
    engine::GameObject& player = world().CreateGameObject("Character");
    player.SetTag("Player");
    auto& capsule = player.AddComponent<engine::BoxCollider>();
    engine::GameObject& other = world().CreateGameObject("coin");
    auto& coin = other.AddComponent<engine::BoxCollider>();
    Frames(1);
    tunnel.OnTriggerEnter(coin);
    tunnel.OnTriggerEnter(capsule);
    EXPECT_TRUE(tunnel.inTunnel);
    tunnel.OnTriggerExit(capsule);
    EXPECT_EQ(stairs.calls, (std::vector<std::string>{"tunnel 120", "end tunnel"}));
    EXPECT_FALSE(tunnel.inTunnel);
    TrackLinks::SetRunner(&runner);
}

TEST_F(Behaviours, TheFlightTrailGrowsOneCoinPerFrameAtFlightHeight) {
    InAirCoinsManager& trail = MakeTrail();
    SpawnPool& pool = *coinPool;
    trail.Spawn(1000.0f, 300.0f, 105.0f);
    EXPECT_EQ(trail.objs.size(), 1u);
    Frames(4);
    EXPECT_EQ(trail.objs.size(), 5u);
    Frames(10);
    EXPECT_EQ(trail.objs.size(), 10u) << "300 units every 30";
    for (SpawnObject* c : trail.objs) {
        EXPECT_FLOAT_EQ(c->transform().Position().y, 105.0f);
        const float x = c->transform().Position().x;
        EXPECT_TRUE(x >= -20.0f && x <= 20.0f);
    }
    trail.ReleaseCoins();
    EXPECT_EQ(pool.ActiveCount(), 0);
}

// A long trail is laid only as far ahead of the runner as the camera sees, and the coins the
// runner has left behind go back to the pool during the flight: a flight keeps some fifty coins
// alive, not the whole trail.
TEST_F(Behaviours, AFlightTrailLivesOnlyAroundTheRunner) {
    InAirCoinsManager& trail = MakeTrail();
    SpawnPool& pool = *coinPool;
    trail.Spawn(200.0f, 6000.0f, 105.0f);
    Frames(120);
    const float ahead = trail.objs.back()->transform().Position().z;
    EXPECT_LE(ahead, runner.position.z + trail.layAhead + trail.distance);
    EXPECT_GT(ahead, runner.position.z + trail.layAhead - trail.distance) << "laid up to the camera's reach";

    // The runner flies on: the trail follows it ahead, and what it passed goes back (the flight
    // asks for that every frame).
    runner.position.z = 2000.0f;
    for (int frame = 0; frame < 120; ++frame) {
        trail.ReleaseCoinsBefore(runner.position.z - 100.0f);
        Frames(1);
    }
    ASSERT_FALSE(trail.objs.empty());
    EXPECT_GE(trail.objs.front()->transform().Position().z, runner.position.z - 100.0f);
    EXPECT_GT(trail.objs.back()->transform().Position().z, runner.position.z + trail.layAhead - trail.distance);
    EXPECT_EQ(pool.ActiveCount(), static_cast<int>(trail.objs.size()));
    EXPECT_LT(trail.objs.size(), 60u);
    trail.ReleaseCoins();
    EXPECT_EQ(pool.ActiveCount(), 0);
}
