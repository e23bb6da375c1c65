// The shipped water-and-bridge piece, built from its lane map and run by the real runner: the
// bridge lane carries the runner dry across, the passability checker's routes (jumps over the
// water) get through, and running or changing lane into the water ends the run.
#include "ShippedPiece.h"

#include "track/TrackPiece.h"
#include "track/catalogue/PassabilityChecker.h"
#include "track/catalogue/PieceBuilder.h"
#include "track/catalogue/PieceCatalogueLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>

namespace lanebound::runner_test {
namespace {

constexpr float PIECE_Z = 600.0f;

// Piece-relative z span of the water rows (the same rows hold the bridge).
std::pair<float, float> WaterRows(const PieceRecord& spec) {
    float from = -1.0f, to = -1.0f;
    for (std::size_t r = 0; r < spec.rows.size(); ++r) {
        if (spec.rows[r].cells[0].kind != CellKind::Water) continue;
        if (from < 0.0f) from = spec.rowLength * static_cast<float>(r);
        to = spec.rowLength * static_cast<float>(r + 1);
    }
    return {from, to};
}

class WaterBridgeTest : public ::testing::Test {
protected:
    WaterBridgeTest() {
        spec = &ShippedPiece("o_water_bridge");
        BuildShippedPiece(scene, *spec, PIECE_Z);
        std::tie(waterFrom, waterTo) = WaterRows(*spec);
        waterFrom += PIECE_Z;
        waterTo += PIECE_Z;
        scene.StartRun();
        scene.Record();
    }

    bool Until(const std::function<bool()>& condition, int maxFrames) {
        for (int i = 0; i < maxFrames && !condition(); ++i) scene.Frames(1);
        return condition();
    }
    bool Died() const { return scene.log.Has("CriticalHit(FallIntoWater)"); }
    // Runs on to the end of the piece (or into the water).
    void RunThrough() {
        const float end = PIECE_Z + spec->ZSize() + 20.0f;
        Until([&] { return Died() || scene.character->z >= end; }, 1200);
    }

    RunnerScene scene;
    const PieceRecord* spec = nullptr;
    float waterFrom = 0.0f, waterTo = 0.0f;
};

TEST_F(WaterBridgeTest, TheBridgeLaneCarriesTheRunnerDryAcross) {
    ASSERT_EQ(spec->rows[static_cast<std::size_t>((waterFrom - PIECE_Z) / spec->rowLength)].cells[1].kind,
              CellKind::Bridge);
    Character& c = *scene.character;
    float lowest = 1e9f, highest = -1e9f, slowest = 1e9f;
    float lastZ = c.z;
    while (!Died() && c.z < waterTo + 20.0f) {
        scene.Frames(1);
        if (c.z >= waterFrom - 20.0f) {
            lowest = std::min(lowest, c.Position().y);
            highest = std::max(highest, c.Position().y);
            slowest = std::min(slowest, c.z - lastZ);
        }
        lastZ = c.z;
        if (scene.game->IsDead()) break;
    }
    EXPECT_FALSE(Died());
    EXPECT_EQ(scene.log.Count("Jump"), 0);
    EXPECT_EQ(c.trackIndex, 1);
    EXPECT_GT(slowest, 0.5f) << "the deck's edge must not stop the runner";
    EXPECT_LT(highest - lowest, 0.5f) << "the deck is run on like the ground";
    RunThrough();
    EXPECT_FALSE(Died());
    EXPECT_TRUE(scene.game->IsInRunningMode());
}

// The passability checker's route from each lane, played by the real runner at its own speed:
// what the checker calls a way through is one in the physics too. Its routes jump the water.
class WaterBridgeRouteTest : public WaterBridgeTest, public ::testing::WithParamInterface<int> {};

TEST_P(WaterBridgeRouteTest, TheCheckersRouteGetsThrough) {
    Character& c = *scene.character;
    const int lane = GetParam();
    if (lane != 1) {
        scene.Swipe(lane == 0 ? SwipeDir::Left : SwipeDir::Right);
        ASSERT_TRUE(Until([&] { return c.trackIndex == lane && c.trackMovement == 0; }, 60));
    }
    ASSERT_LT(c.z, PIECE_Z - 20.0f);
    const float speed = c.speed()->currentSpeed;
    bool found = false;
    PassabilityRules rules;
    rules.runner = c.tuning;
    const std::vector<std::string> route = PassabilityChecker::FindRoute(*spec, speed, lane, found, rules);
    ASSERT_TRUE(found);
    EXPECT_NE(std::find(route.begin(), route.end(), "jump"), route.end());
    const float rl = spec->rowLength;
    std::string played;
    int row = 0;
    for (const std::string& move : route) {
        played += move + " ";
        if (move != "run") {
            // The swipe is recognised two frames after it starts.
            const float at = PIECE_Z + rl * static_cast<float>(row) - speed * 2.0f / 60.0f;
            ASSERT_TRUE(Until([&] { return Died() || c.z >= at; }, 1200)) << played;
            const SwipeDir dir = move == "jump"   ? SwipeDir::Up
                                 : move == "roll" ? SwipeDir::Down
                                 : move == "left" ? SwipeDir::Left
                                                  : SwipeDir::Right;
            scene.SwipeStart(dir);
        }
        row += PassabilityChecker::MoveRows(*spec, speed, move, rules);
    }
    RunThrough();
    EXPECT_FALSE(Died()) << "route from lane " << lane << ": " << played << "died at z " << c.z - PIECE_Z;
    EXPECT_TRUE(scene.game->IsInRunningMode());
}

INSTANTIATE_TEST_SUITE_P(StartLanes, WaterBridgeRouteTest, ::testing::Values(0, 1, 2));

// Into the water lane on either side: before the water, or off the bridge halfway across.
struct IntoWater {
    SwipeDir swipe;
    bool fromBridge;
};

class WaterBridgeIntoWaterTest : public WaterBridgeTest, public ::testing::WithParamInterface<IntoWater> {};

TEST_P(WaterBridgeIntoWaterTest, EndsTheRunInTheWater) {
    Character& c = *scene.character;
    const int lane = GetParam().swipe == SwipeDir::Left ? 0 : 2;
    const float changeAt = GetParam().fromBridge ? (waterFrom + waterTo) * 0.5f - 10.0f : c.z;
    ASSERT_TRUE(Until([&] { return c.z >= changeAt; }, 1200));
    ASSERT_FALSE(Died());
    scene.Swipe(GetParam().swipe);
    Until([&] { return Died() || (c.trackIndex == lane && c.trackMovement == 0); }, 60);
    RunThrough();
    EXPECT_TRUE(Died());
    EXPECT_EQ(scene.log.Count("CriticalHit(FallIntoWater)"), 1);
    EXPECT_GE(c.z, waterFrom - 4.0f) << "not before the water";
    EXPECT_LT(c.z, waterTo);
}

INSTANTIATE_TEST_SUITE_P(Lanes, WaterBridgeIntoWaterTest,
                         ::testing::Values(IntoWater{SwipeDir::Left, false}, IntoWater{SwipeDir::Right, false},
                                           IntoWater{SwipeDir::Left, true}, IntoWater{SwipeDir::Right, true}),
                         [](const auto& info) {
                             return std::string(info.param.swipe == SwipeDir::Left ? "Left" : "Right") +
                                    (info.param.fromBridge ? "OffTheBridge" : "BeforeTheWater");
                         });

} // namespace
} // namespace lanebound::runner_test
