// The speed model through real frames: the endless ramp, and the ramp going on without a jump
// across profile switches.
#include "RunnerScene.h"

#include "profile/Settings.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace lanebound::runner_test {
namespace {

TEST(SpeedTest, EndlessRampRisesFrom110By055PerSecondTo220) {
    RunnerScene scene;
    scene.StartRun();
    Speed* speed = scene.character->speed();
    const float start = speed->internalStartTime;
    while (engine::Time::GameTime() - start < 20.0f) scene.Frames(1);
    EXPECT_NEAR(speed->currentLevelSpeed, 121.0f, 0.05f);
    // The running state moves the runner at the level speed.
    EXPECT_FLOAT_EQ(speed->currentSpeed, speed->currentLevelSpeed);
    EXPECT_FLOAT_EQ(SpeedManager::SetSpeed(200.0f, speed->speed(), true), 220.0f);
    EXPECT_FLOAT_EQ(SpeedManager::SetSpeed(500.0f, speed->speed(), true), 220.0f);
}

// The speed assist scales the whole ramp, from the run's start; a run started without it does not.
TEST(SpeedTest, TheSlowSpeedAssistScalesTheRampOfTheRunsThatStartWithIt) {
    for (const bool assisted : {true, false}) {
        SCOPED_TRACE(assisted);
        RunnerScene scene;
        Settings::SetSlowSpeed(assisted);
        struct Restore {
            ~Restore() { Settings::SetSlowSpeed(false); }
        } restore;
        scene.StartRun();
        Speed* speed = scene.character->speed();
        const float scale = assisted ? Settings::SLOW_SPEED_SCALE : 1.0f;
        const float start = speed->internalStartTime;
        while (engine::Time::GameTime() - start < 20.0f) scene.Frames(1);
        EXPECT_NEAR(speed->currentLevelSpeed, 121.0f * scale, 0.05f);
        EXPECT_FLOAT_EQ(SpeedManager::SetSpeed(500.0f, speed->speed(), true), 220.0f * scale);
    }
}

TEST(SpeedTest, ProfileSwitchContinuesTheRampFromThePresentSpeed) {
    RunnerScene scene;
    scene.speedManager->highSpeed = {150.0f, 300.0f, 100.0f}; // 1.5 units/s²
    scene.speedManager->lowSpeed = {60.0f, 100.0f, 40.0f};    // 1 unit/s²
    scene.StartRun();
    Speed* speed = scene.character->speed();
    scene.Frames(120);
    const float before = speed->currentLevelSpeed;
    speed->ActivateHighSpeedInfo(false);
    scene.Frames(1);
    // Below the new minimum: the ramp climbs from the present speed with the new slope.
    EXPECT_NEAR(speed->currentLevelSpeed, before + 1.5f / 60.0f, 0.01f);
    scene.Frames(60);
    EXPECT_NEAR(speed->currentLevelSpeed, before + 1.5f * 61.0f / 60.0f, 0.02f);
    // Above the new maximum the next update drops to that maximum.
    speed->ActivateLowSpeedInfo();
    scene.Frames(1);
    EXPECT_NEAR(speed->currentLevelSpeed, 100.0f, 1e-3f);
}

TEST(SpeedTest, SprintBelowItsMinimumStartsAtTheMinimum) {
    RunnerScene scene;
    scene.speedManager->sprintSpeed = {200.0f, 260.0f, 20.0f};
    scene.StartRun();
    Speed* speed = scene.character->speed();
    speed->ActivateSprintSpeed();
    EXPECT_FLOAT_EQ(speed->currentLevelSpeed, 200.0f);
    scene.Frames(60);
    EXPECT_NEAR(speed->currentLevelSpeed, 203.0f, 0.05f);
}

} // namespace
} // namespace lanebound::runner_test
