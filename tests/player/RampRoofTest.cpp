// The shipped ramp-and-roof pieces, built from their lane maps and run by the real runner: straight
// up each lane's ramp and along the train roof without a stumble, and head-on into the front of a
// standing train in a lane without a ramp, which ends the run.
#include "ShippedPiece.h"

#include "track/TrackPiece.h"
#include "track/catalogue/PieceBuilder.h"
#include "track/catalogue/PieceCatalogueLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

namespace lanebound::runner_test {
namespace {

constexpr float PIECE_Z = 600.0f;
constexpr float ROOF_HEIGHT = 29.0f;

// Piece-relative z of the first row of `kind` in the lane, -1 without one.
float FirstRow(const PieceRecord& spec, int lane, CellKind kind) {
    for (std::size_t r = 0; r < spec.rows.size(); ++r)
        if (spec.rows[r].cells[lane].kind == kind) return spec.rowLength * static_cast<float>(r);
    return -1.0f;
}
// Piece-relative z where the lane's last train ends.
float TrainEnd(const PieceRecord& spec, int lane) {
    float end = -1.0f;
    for (std::size_t r = 0; r < spec.rows.size(); ++r)
        if (spec.rows[r].cells[lane].kind == CellKind::Train) end = spec.rowLength * static_cast<float>(r + 1);
    return end;
}

struct RampCase {
    const char* piece;
    int lane;
    bool fastest = false; // at the top of the speed ramp instead of a run's start
};

std::string CaseName(const ::testing::TestParamInfo<RampCase>& info) {
    return std::string(info.param.piece) + "_lane" + std::to_string(info.param.lane) + (info.param.fastest ? "_fastest" : "");
}

class RampRoofTest : public ::testing::TestWithParam<RampCase> {
protected:
    void Build(const std::string& name) {
        spec = &ShippedPiece(name);
        BuildShippedPiece(scene, *spec, PIECE_Z);
        scene.StartRun();
        if (GetParam().fastest) scene.character->speed()->ChangeCurrentSpeed(1000.0f);
        scene.Frames(1);
        scene.Record();
    }
    bool Until(const std::function<bool()>& condition, int maxFrames) {
        for (int i = 0; i < maxFrames && !condition(); ++i) scene.Frames(1);
        return condition();
    }
    // The runner starts in the middle lane; one swipe reaches either side.
    void MoveToLane(int lane) {
        Character& c = *scene.character;
        if (lane == c.trackIndex) return;
        scene.Swipe(lane < c.trackIndex ? SwipeDir::Left : SwipeDir::Right);
        ASSERT_TRUE(Until([&] { return c.trackIndex == lane && c.trackMovement == 0; }, 60));
    }
    int Stumbles() const {
        int n = 0;
        for (const std::string& line : scene.log.lines) n += line.rfind("Stumble(", 0) == 0;
        return n;
    }
    std::string Events() const {
        std::string all;
        for (const std::string& line : scene.log.lines) all += line + " ";
        return all;
    }

    RunnerScene scene;
    const PieceRecord* spec = nullptr;
};

TEST_P(RampRoofTest, RunsUpTheRampAndAlongTheRoofWithoutAStumble) {
    Build(GetParam().piece);
    const int lane = GetParam().lane;
    ASSERT_GE(FirstRow(*spec, lane, CellKind::Ramp), 0.0f);
    MoveToLane(lane);
    Character& c = *scene.character;
    ASSERT_LT(c.z, PIECE_Z - 20.0f) << "in the lane before the ramp";
    scene.log.Clear();
    const float roofFrom = PIECE_Z + FirstRow(*spec, lane, CellKind::Train);
    const float roofTo = PIECE_Z + TrainEnd(*spec, lane);
    float lowestOnRoof = 1e9f;
    if (GetParam().fastest) {
        ASSERT_GT(c.speed()->currentSpeed, 200.0f);
    }
    for (int frame = 0; frame < 1200 && c.z < roofTo - 5.0f && !scene.game->IsDead() && Stumbles() == 0; ++frame) {
        scene.Frames(1);
        if (c.z > roofFrom + 5.0f) lowestOnRoof = std::min(lowestOnRoof, c.Position().y);
    }
    EXPECT_EQ(Stumbles(), 0) << "at z " << c.z - PIECE_Z << " y " << c.Position().y << ": " << Events();
    EXPECT_FALSE(scene.log.Has("CriticalHit(HitObstacle)"));
    EXPECT_EQ(scene.log.Count("Jump"), 0);
    EXPECT_EQ(c.trackIndex, lane);
    EXPECT_GE(c.z, roofTo - 5.0f) << "ran the roof to its end";
    EXPECT_NEAR(lowestOnRoof, ROOF_HEIGHT, 0.5f) << "on the roof, not beside or inside the train";
    // Off the end of the roof and down onto the track again.
    ASSERT_TRUE(Until([&] { return scene.game->IsDead() || c.z >= PIECE_Z + spec->ZSize() + 20.0f; }, 600));
    EXPECT_EQ(Stumbles(), 0) << Events();
    EXPECT_TRUE(scene.game->IsInRunningMode());
    EXPECT_LT(c.Position().y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(ShippedRamps, RampRoofTest,
                         ::testing::Values(RampCase{"o_ramp_roof", 1}, RampCase{"t_ramp_roofs", 1},
                                           RampCase{"o_ramp_roof", 1, true}, RampCase{"t_ramp_roofs", 1, true}),
                         CaseName);

// Straight into the front of a standing train in a lane that has no ramp: a head-on hit.
class TrainFrontTest : public RampRoofTest {};

TEST_P(TrainFrontTest, RunningIntoTheFrontEndsTheRun) {
    Build(GetParam().piece);
    const int lane = GetParam().lane;
    ASSERT_LT(FirstRow(*spec, lane, CellKind::Ramp), 0.0f);
    const float front = PIECE_Z + FirstRow(*spec, lane, CellKind::Train);
    MoveToLane(lane);
    Character& c = *scene.character;
    Until([&] { return scene.log.Has("CriticalHit(HitObstacle)") || c.z > front + 20.0f; }, 1200);
    EXPECT_TRUE(scene.log.Has("CriticalHit(HitObstacle)")) << Events();
    EXPECT_TRUE(scene.log.Has("Stumble(Normal,Center,Middle,Train)")) << Events();
    EXPECT_LT(c.z, front + 1.0f);
}

INSTANTIATE_TEST_SUITE_P(ShippedRamps, TrainFrontTest,
                         ::testing::Values(RampCase{"o_ramp_roof", 0}, RampCase{"t_ramp_roofs", 0},
                                           RampCase{"t_ramp_roofs", 2}, RampCase{"o_ramp_roof", 0, true}),
                         CaseName);

} // namespace
} // namespace lanebound::runner_test
