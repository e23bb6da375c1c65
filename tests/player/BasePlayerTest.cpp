// The runner body through real frames: lane changes from injected swipes (the blocked move, the
// chained move, the reversal), jump tolerance and the held jump, the roll in the air, hang time,
// the halo refresh and the impact classification along an obstacle's depth.
#include "RunnerScene.h"

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lanebound::runner_test {
namespace {

using Dir = SwipeDir;

class BasePlayerTest : public ::testing::Test {
protected:
    BasePlayerTest() {
        scene.StartRun();
        c = scene.character;
        scene.Record();
    }
    // Steps until the lane change has ended (at most a second).
    void SettleLane() {
        for (int i = 0; i < 60 && (c->trackMovement != 0 || c->RunningRoutineCount() > 0); ++i) scene.Frames(1);
    }

    RunnerScene scene;
    Character* c = nullptr;
};

TEST_F(BasePlayerTest, RunStartsInTheMiddleLaneOnTheGround) {
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(scene.game->IsInRunningMode());
    EXPECT_EQ(c->trackIndex, 1);
    EXPECT_NEAR(c->Position().x, 0.0f, 1e-3f);
    EXPECT_TRUE(c->Controller()->IsGrounded());
    EXPECT_GT(c->z, 0.0f);
}

TEST_F(BasePlayerTest, BlockedMoveAtTheOuterLaneStumblesOnceAndOnlyTheOtherDirectionMoves) {
    scene.Swipe(Dir::Left);
    SettleLane();
    ASSERT_EQ(c->trackIndex, 0);
    scene.log.Clear();
    const float x = c->Position().x;
    scene.Swipe(Dir::Left);
    SettleLane();
    EXPECT_EQ(scene.log.lines, std::vector<std::string>{"Stumble(Side,Left,Middle,side)"});
    EXPECT_NEAR(c->Position().x, x, 1e-3f);
    EXPECT_EQ(c->trackIndexTarget, 0);
    // The refused direction stays in trackMovement: a second left swipe is only queued.
    scene.log.Clear();
    scene.Swipe(Dir::Left);
    SettleLane();
    EXPECT_TRUE(scene.log.lines.empty());
    scene.Swipe(Dir::Right);
    SettleLane();
    EXPECT_EQ(scene.log.lines, std::vector<std::string>{"ChangeTrack(Right)"});
    EXPECT_EQ(c->trackIndex, 1);
}

TEST_F(BasePlayerTest, TwoQuickRightSwipesChainIntoTheFarLaneWithoutStopping) {
    scene.Swipe(Dir::Left);
    SettleLane();
    scene.log.Clear();
    scene.Swipe(Dir::Right);  // recognised 3 frames ago; the change is under way
    ASSERT_EQ(c->trackMovement, 1);
    scene.Swipe(Dir::Right);  // queued
    scene.Swipe(Dir::Right);  // still under way: not queued a second time
    bool stopped = false;
    for (int i = 0; i < 60 && c->trackIndex != 2; ++i) {
        scene.Frames(1);
        if (c->trackIndex == 1 && c->trackMovement == 0) stopped = true;
    }
    SettleLane();
    EXPECT_FALSE(stopped);
    EXPECT_EQ(c->trackIndex, 2);
    EXPECT_NEAR(c->Position().x, RunnerScene::LANE, 1e-2f);
    EXPECT_EQ(scene.log.lines, (std::vector<std::string>{"ChangeTrack(Right)", "ChangeTrack(Right)"}));
}

TEST_F(BasePlayerTest, ReversalPartWayBackTakesThatShareOfTheDuration) {
    const float duration = c->tuning.characterChangeTrackLength / c->speed()->currentSpeed;
    scene.SwipeStart(Dir::Right);
    scene.Frames(2); // recognised in the second frame
    ASSERT_EQ(c->trackMovement, 1);
    scene.Frames(3);
    float p = 0.0f;
    c->OnChangeTrack.Subscribe([&](BasePlayer::OnChangeTrackDirection d) {
        if (d == BasePlayer::OnChangeTrackDirection::Left) p = c->trackIndexPosition - 1.0f;
    });
    scene.Frames(1);
    scene.SwipeStart(Dir::Left);
    int frames = 0;
    bool leftLane = false;
    for (int i = 0; i < 60; ++i) {
        scene.Frames(1);
        if (c->trackIndex != 1) leftLane = true;
        if (p > 0.0f) ++frames;
        if (p > 0.0f && c->trackMovement == 0) break;
    }
    // About 40 % of the way: the way back takes that share of the duration (plus the final frame).
    EXPECT_NEAR(p, 0.4f, 0.1f);
    EXPECT_NEAR(static_cast<float>(frames), p * duration * 60.0f + 1.0f, 1.5f);
    EXPECT_FALSE(leftLane);
    EXPECT_EQ(c->trackIndex, 1);
    EXPECT_TRUE(scene.log.Has("ChangeTrack(Left)"));
}

// Lifts the runner so it falls, then swipes up so the jump request arrives after `fallFrames`.
struct JumpCase {
    int fallFrames;     // frames of free fall before the request is read
    bool jumpsAtOnce;   // above the -30 tolerance
};

TEST_F(BasePlayerTest, JumpInTheAirWithinTheToleranceElseHeldUntilLanding) {
    for (const JumpCase jc : {JumpCase{6, true}, JumpCase{12, false}}) {
        scene.Frames(10);
        glm::vec3 p = c->Position();
        c->transform().SetPosition(p + glm::vec3(0.0f, 60.0f, 0.0f));
        scene.Frames(jc.fallFrames - 2);
        scene.log.Clear();
        scene.SwipeStart(Dir::Up);
        scene.Frames(2);
        const float speedAtRequest = c->verticalSpeed;
        if (jc.jumpsAtOnce) {
            EXPECT_TRUE(scene.log.Has("Jump")) << jc.fallFrames;
            EXPECT_NEAR(speedAtRequest, c->CalculateJumpVerticalSpeed(), 4.0f);
        } else {
            EXPECT_FALSE(scene.log.Has("Jump")) << jc.fallFrames;
            EXPECT_TRUE(c->inAirJump);
            for (int i = 0; i < 120 && !scene.log.Has("Landing"); ++i) scene.Frames(1);
            // Held: the jump starts in the landing frame.
            EXPECT_TRUE(scene.log.Has("Jump"));
            EXPECT_FALSE(c->inAirJump);
        }
        for (int i = 0; i < 180 && !(c->Controller()->IsGrounded() && !c->isJumping); ++i) scene.Frames(1);
    }
}

TEST_F(BasePlayerTest, RollInTheAirDrivesTheRunnerDownAndASecondRollIsIgnored) {
    scene.Swipe(Dir::Up);
    ASSERT_TRUE(scene.log.Has("Jump"));
    float speedAtRoll = 0.0f;
    c->OnRoll.Subscribe([&] { speedAtRoll = c->verticalSpeed; });
    scene.Swipe(Dir::Down);
    EXPECT_NEAR(speedAtRoll, -std::sqrt(2.0f * 20.0f * 200.0f), 1e-3f);
    EXPECT_TRUE(c->IsRolling());
    EXPECT_NEAR(c->Controller()->Height(), 4.0f, 1e-5f);
    EXPECT_NEAR(c->characterCollider->Height(), 4.0f, 1e-5f);
    scene.Swipe(Dir::Down);
    EXPECT_EQ(scene.log.Count("Roll"), 1);
    // The roll animation's end grows the colliders back.
    c->EndRoll();
    EXPECT_NEAR(c->Controller()->Height(), 12.0f, 1e-5f);
    EXPECT_FALSE(c->IsRolling());
}

TEST_F(BasePlayerTest, OneHangTimePerAirbornePhase) {
    scene.Swipe(Dir::Up);
    for (int i = 0; i < 90 && !scene.log.Has("Landing"); ++i) scene.Frames(1);
    EXPECT_EQ(scene.log.lines, (std::vector<std::string>{"Jump", "Hangtime", "Landing"}));
    // A rolling runner drops without hang time.
    scene.log.Clear();
    scene.Swipe(Dir::Up);
    scene.Swipe(Dir::Down);
    for (int i = 0; i < 90 && !scene.log.Has("Landing"); ++i) scene.Frames(1);
    EXPECT_EQ(scene.log.Count("Hangtime"), 0);
    c->EndRoll();
    // Running off a ledge: one hang time, one landing.
    scene.log.Clear();
    scene.Frames(5);
    c->transform().SetPosition(c->Position() + glm::vec3(0.0f, 30.0f, 0.0f));
    for (int i = 0; i < 90 && !scene.log.Has("Landing"); ++i) scene.Frames(1);
    EXPECT_EQ(scene.log.lines, (std::vector<std::string>{"Hangtime", "Landing"}));
}

TEST_F(BasePlayerTest, SecondHaloHitRefreshesTheTimerWithoutASecondStart) {
    c->HandleOnHalo(nullptr);
    scene.Frames(90); // 1.5 s
    c->HandleOnHalo(nullptr);
    EXPECT_NEAR(c->haloTime, 3.0f, 1e-5f);
    scene.Frames(170);
    EXPECT_TRUE(c->ishaloing);
    scene.Frames(20);
    EXPECT_FALSE(c->ishaloing);
    EXPECT_EQ(scene.log.Count("HaloStart"), 1);
    EXPECT_EQ(scene.log.Count("HaloEnd"), 1);
}

TEST_F(BasePlayerTest, ShallowObstacleIsNeverHitInTheMiddleOfItsDepth) {
    // 20 units deep, well ahead; the runner's z is moved along it.
    engine::BoxCollider& shallow = scene.Box("shallow", "HitBarrier", OBSTACLE, {0.0f, 5.0f, c->z + 500.0f}, {16, 10, 20}, false);
    engine::BoxCollider& deep = scene.Box("deep", "HitTrain", OBSTACLE, {40.0f, 5.0f, c->z + 500.0f}, {16, 10, 40}, false);
    const float front = c->z + 490.0f;
    const glm::vec3 here = c->Position();
    bool middle = false;
    for (float dz = -5.0f; dz <= 25.0f; dz += 0.5f) {
        c->transform().SetPosition({here.x, here.y, front + dz});
        middle = middle || c->GetImpactZ(shallow) == BasePlayer::ImpactZ::Middle;
    }
    EXPECT_FALSE(middle);
    c->transform().SetPosition({here.x, here.y, front - 1.0f});
    EXPECT_EQ(c->GetImpactZ(shallow), BasePlayer::ImpactZ::Before);
    c->transform().SetPosition({here.x, here.y, front + 11.0f});
    EXPECT_EQ(c->GetImpactZ(shallow), BasePlayer::ImpactZ::After);
    // A deeper obstacle has a middle: 15 units in, until 15 before its back.
    const float deepFront = c->z + 480.0f;
    c->transform().SetPosition({here.x, here.y, deepFront + 20.0f});
    EXPECT_EQ(c->GetImpactZ(deep), BasePlayer::ImpactZ::Middle);
}

} // namespace
} // namespace lanebound::runner_test
