// The revive: a manual revive after a crash jumps on at once, after water it is placed and
// handed to the resume countdown; a character with the ability revives itself.
#include "game/RunFlowScene.h"

#include "game/Revive.h"
#include "player/CharacterModel.h"
#include "ui/SaveMeButton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lanebound {
namespace {

using run_test::RunFlowScene;

class ReviveTest : public ::testing::Test, public RunFlowScene {
protected:
    ReviveTest() { GameDataInfo::Instance().SetIsSaveMePopupEnabled(true); }

    // Crashes, pays for the offer and steps to the frame after the run manager resumed.
    void CrashAndPay(BasePlayer::CriticalHitType type) {
        Crash(type);
        ASSERT_TRUE(Until([&] { return OfferShown(); }, 5.0f));
        Frames(1);
        SaveMePopup::Instance()->saveMeButton->OnClick();
        ASSERT_TRUE(Until([&] { return !endless->isDead; }, 2.0f));
        Frames(1);
    }
};

TEST_F(ReviveTest, AfterACrashTheRunGoesOnAtOnceWithAFifteenUnitJump) {
    StartRun();
    int revived = 0, switched = 0;
    Revive::Instance()->OnRevive.Subscribe([&] { ++revived; });
    Revive::Instance()->OnSwitchToRunning.Subscribe([&] {
        EXPECT_EQ(revived, 1); // placed before the run resumes
        ++switched;
    });
    CrashAndPay(BasePlayer::CriticalHitType::HitObstacle);
    EXPECT_EQ(switched, 1);
    EXPECT_TRUE(game->IsInRunningMode());
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(character->IsJumping());
    // The take-off speed of a 15-unit jump, less one frame of gravity.
    const float takeOff = std::sqrt(2.0f * 15.0f * character->tuning.gravity);
    EXPECT_NEAR(character->verticalSpeed, takeOff, character->tuning.gravity / 60.0f + 0.01f);
}

TEST_F(ReviveTest, AfterWaterTheRunnerIsPlacedAndTheCountdownTakesOver) {
    StartRun();
    CrashAndPay(BasePlayer::CriticalHitType::FallIntoWater);
    EXPECT_TRUE(game->IsInRunningMode());
    // The running state's first step after a revive pauses for the resume countdown.
    EXPECT_TRUE(game->isPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(ReviveTest, ACharacterWithTheAbilityRevivesItselfWithoutRaisingThePrice) {
    // The runner's own model, as the shipped runner carries one.
    CharacterModel* model = CharacterModel::Instance();
    ASSERT_NE(model, nullptr);
    model->SetAutoRevive(true, 1);
    StartRun();
    Crash();
    ASSERT_TRUE(Until([&] { return !endless->isDead; }, 5.0f));
    EXPECT_FALSE(OfferShown());
    Frames(2);
    EXPECT_EQ(model->ReviveCount, 0);
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 1);
    EXPECT_TRUE(game->IsInRunningMode());
    EXPECT_TRUE(game->isPaused()); // the countdown resumes the run
    EXPECT_FALSE(character->IsJumping());
    // Its revives are used up: the next crash brings the offer.
    game->Pause(false);
    Frames(2);
    Crash();
    EXPECT_TRUE(Until([&] { return OfferShown(); }, 5.0f));
}

} // namespace
} // namespace lanebound
