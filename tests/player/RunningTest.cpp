// The running state through real frames: the landing transitions after a flight and a spring
// jump, the revive's first step, and the remembered trains.
#include "RunnerScene.h"

#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace lanebound::runner_test {
namespace {

class RunningTest : public ::testing::Test {
protected:
    RunningTest() {
        scene.StartRun();
        c = scene.character;
        running = scene.running;
    }
    // Hands the run back to the running state with the runner at height y (as a flight or a
    // spring jump ending there would), and steps its first frame.
    void ResumeAt(float y) {
        glm::vec3 p = c->Position();
        c->transform().SetPosition({p.x, y, p.z});
        scene.game->ChangeState(running);
        scene.Frames(1);
    }
    void Land() {
        for (int i = 0; i < 300 && !c->Controller()->IsGrounded(); ++i) scene.Frames(1);
        scene.Frames(1);
    }

    RunnerScene scene;
    Character* c = nullptr;
    Running* running = nullptr;
};

TEST_F(RunningTest, FlypackLandingBlendsTheCameraFromWhereItWasUntilTheRunnerIsGrounded) {
    const float cameraBefore = scene.characterCamera->transform().Position().y;
    ResumeAt(100.0f);
    EXPECT_TRUE(running->transitionFromHeight);
    // The blend starts where the camera was, far below the runner's new height.
    EXPECT_NEAR(scene.characterCamera->position.y, cameraBefore, 1.0f);
    EXPECT_LT(scene.characterCamera->position.y, c->Position().y);
    Land();
    EXPECT_FALSE(running->transitionFromHeight);
}

TEST_F(RunningTest, SpringJumpEndsWithAPlainTransitionAboveTheRollHeightAndARollBelow) {
    running->transitionFromPogostick = true;
    ResumeAt(170.0f);
    EXPECT_TRUE(running->transitionFromHeight);
    EXPECT_FALSE(running->transitionFromPogostick); // a plain transition consumes it at once
    Land();
    EXPECT_FALSE(running->transitionFromHeight);

    running->transitionFromPogostick = true;
    ResumeAt(140.0f);
    EXPECT_TRUE(running->transitionFromHeight);
    EXPECT_TRUE(running->transitionFromPogostick); // a roll transition keeps it until the landing
    Land();
    EXPECT_FALSE(running->transitionFromHeight);
    EXPECT_FALSE(running->transitionFromPogostick);
}

TEST_F(RunningTest, ReviveFirstStepPausesPlacesTheCameraAtOnceAndDoesNotMoveTheRunner) {
    const float z = c->z;
    running->transitionFromRevive = true;
    scene.game->ChangeState(running);
    scene.Frames(1);
    EXPECT_FALSE(running->transitionFromRevive);
    EXPECT_TRUE(scene.game->isPaused());
    EXPECT_FLOAT_EQ(c->z, z);
    const glm::vec3 p = c->Position();
    const glm::vec3 expected = glm::vec3(p.x * 0.75f, c->lastGroundedY, p.z) + running->cameraOffset;
    EXPECT_NEAR(glm::distance(scene.characterCamera->position, expected), 0.0f, 1e-3f);
    // The camera shows it in the same frame.
    EXPECT_NEAR(glm::distance(scene.camera->transform().Position(), expected), 0.0f, 1e-3f);
    scene.game->TriggerPause(false, false);
}

TEST_F(RunningTest, RememberedTrainsDropTheOldestOnlyPastTheBuffer) {
    std::vector<engine::BoxCollider*> trains;
    for (int i = 0; i < 7; ++i) {
        trains.push_back(&scene.Box("train", "HitTrain", OBSTACLE, {100.0f, 0.0f, 100.0f * i}, {14, 15, 50}, false));
    }
    for (int i = 0; i < 6; ++i) running->LandedOnTrain(*trains[static_cast<std::size_t>(i)]);
    running->LandedOnTrain(*trains[0]); // already remembered
    EXPECT_EQ(running->GrindedTrains.size(), 6u);
    EXPECT_EQ(running->GrindedTrains.front(), trains[0]);
    running->LandedOnTrain(*trains[6]);
    EXPECT_EQ(running->GrindedTrains.size(), 6u);
    EXPECT_EQ(running->GrindedTrains.front(), trains[1]);
    EXPECT_EQ(running->GrindedTrains.back(), trains[6]);
}

TEST_F(RunningTest, CameraSitsAtItsPointAndLooksAtItsTargetWithoutShake) {
    scene.Frames(10);
    const glm::vec3 eye = scene.characterCamera->position;
    const glm::vec3 look = scene.characterCamera->target;
    const glm::vec3 forward = scene.camera->transform().Forward();
    EXPECT_NEAR(glm::distance(scene.camera->transform().Position(), eye), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(forward, glm::normalize(look - eye)), 0.0f, 1e-4f);
    // Behind and above the runner, looking ahead and down at it.
    EXPECT_LT(eye.z, c->z);
    EXPECT_GT(eye.y, c->Position().y);
    EXPECT_NEAR(scene.characterCamera->speed, c->speed()->currentSpeed, 2.0f);
}

} // namespace
} // namespace lanebound::runner_test
