// A revive that pauses the run (after water) in a scene without the in-run display: the run still
// comes back after the countdown's length of real time instead of staying paused.
#include "game/RunFlowScene.h"

#include "ui/IngameScreen.h"
#include "ui/SaveMeButton.h"

#include <gtest/gtest.h>

namespace lanebound {
namespace {

using run_test::RunFlowScene;

class ReviveCountInTest : public ::testing::Test, public RunFlowScene {
protected:
    ReviveCountInTest() { GameDataInfo::Instance().SetIsSaveMePopupEnabled(true); }

    // Falls into the water, pays the offer in keys and steps until the revive has paused the run.
    void PaidReviveAfterWater() {
        StartRun();
        Crash(BasePlayer::CriticalHitType::FallIntoWater);
        ASSERT_TRUE(Until([&] { return OfferShown(); }, 5.0f));
        Frames(1);
        SaveMePopup::Instance()->saveMeButton->OnClick();
        ASSERT_TRUE(Until([&] { return game->isPaused(); }, 2.0f));
    }
};

TEST_F(ReviveCountInTest, WithoutTheInRunDisplayTheRunResumesAfterTheCountdownsLength) {
    PaidReviveAfterWater();
    const float pausedAt = engine::Time::RealTime();
    ASSERT_TRUE(Until([&] { return !game->isPaused(); }, 5.0f));
    const float countdown = IngameScreen::COUNTDOWN_SECONDS / IngameScreen::COUNTDOWN_SPEED;
    EXPECT_NEAR(engine::Time::RealTime() - pausedAt, countdown, 2.0f / 60.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    const float z = character->z;
    Frames(2);
    EXPECT_GT(character->z, z);
}

// The player who opens the pause screen meanwhile keeps the pause.
TEST_F(ReviveCountInTest, APauseOfThePlayersOwnIsNotLifted) {
    PaidReviveAfterWater();
    screens->PushScreen("PauseUI");
    Seconds(3.0f);
    EXPECT_TRUE(game->isPaused());
}

} // namespace
} // namespace lanebound
