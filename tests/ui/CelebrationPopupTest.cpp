// The celebration popup over the real screens: a new best score celebrated over the game-over
// screen before its count-up, and two unlocks in a row, each leaving the pending list half a
// second in and waiting for a tap.
#include "ui/ScreenFlowScene.h"

#include "game/DataTables.h"
#include "game/GameStats.h"
#include "profile/Helmets.h"
#include "profile/RewardManager.h"
#include "ui/CelebrationPopup.h"
#include "ui/GameOverScreen.h"
#include "ui/IngameScreen.h"
#include "ui/MainScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

namespace lanebound::ui_test {
namespace {

class CelebrationPopupTest : public ScreenFlowScene {
protected:
    CelebrationPopupTest() {
        DataTables::LoadAll();
        RewardManager::canShowMultipleQueuedCelebrations = false;
    }
    CelebrationPopup* Celebration() { return Screen<CelebrationPopup>(CelebrationPopup::SCREEN_NAME); }
    // Seconds from now until the popup asks for the tap.
    float SecondsToTap() {
        int frames = 0;
        while (!Celebration()->WaitingForTap() && frames < 600) {
            Frames(1);
            ++frames;
        }
        return static_cast<float>(frames) / 60.0f;
    }
};

TEST_F(CelebrationPopupTest, ANewBestIsCelebratedOverTheGameOverScreenBeforeItsCountUp) {
    Frames(1);
    Tap(Screen<MainScreen>("FrontUI")->endless);
    ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
    Seconds(1.0f);
    game->stats->SetCoins(5);
    character->NotifyOnCriticalHit(BasePlayer::CriticalHitType::HitObstacle);
    ASSERT_TRUE(Until([&] { return screens->GetTopScreenName() == "EndlessGameoverUI"; }, 10.0f));
    ASSERT_EQ(screens->GetCurrentPopupName(), CelebrationPopup::SCREEN_NAME) << "a first run is a new best";
    CelebrationPopup* popup = Celebration();
    GameOverScreen* gameOver = Screen<GameOverScreen>("EndlessGameoverUI");
    EXPECT_EQ(popup->titleLabel->text, "New High Score!");
    EXPECT_EQ(popup->scoreLabel->text, IngameScreen::FormatScore(GameDataInfo::Instance().highestScore()));
    EXPECT_FALSE(popup->rewardLabel->gameObject().ActiveSelf());
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    Seconds(0.6f);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0) << "half a second in it leaves the pending list";
    EXPECT_FALSE(popup->WaitingForTap());
    EXPECT_FALSE(gameOver->IsCountingUp()) << "the count-up waits for the celebration";
    // A score's celebration asks for the tap 1.5 s after it began.
    EXPECT_NEAR(0.6f + SecondsToTap(), 1.5f, 2.0f / 60.0f);
    EXPECT_EQ(popup->tapLabel->text, CelebrationPopup::TAP_TEXT);
    Tap(popup->continueButton);
    EXPECT_TRUE(screens->IsPopupQueueEmpty());
    EXPECT_TRUE(gameOver->IsCountingUp());
}

TEST_F(CelebrationPopupTest, TwoUnlocksShowOneAfterTheOtherEachAfterATap) {
    ASSERT_GE(Helmets::helmetOrder.size(), 2u);
    ASSERT_GE(Characters::characterOrder.size(), 2u);
    Frames(1);
    RewardManager::canShowMultipleQueuedCelebrations = true;
    screens->ShowUnlockAnimationForHelmet(Helmets::helmetOrder[1], HelmAbility::None);
    screens->ShowUnlockAnimationForCharacter(Characters::characterOrder[1], 0);
    ASSERT_EQ(screens->GetCurrentPopupName(), CelebrationPopup::SCREEN_NAME);
    CelebrationPopup* popup = Celebration();
    EXPECT_EQ(popup->titleLabel->text, "New Helmet!");
    EXPECT_EQ(popup->rewardLabel->text, Helmets::Find(Helmets::helmetOrder[1])->name);
    // An unlock asks for the tap half a second in, with the tap label fading in from then.
    EXPECT_NEAR(SecondsToTap(), 0.5f, 2.0f / 60.0f);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    Seconds(0.6f);
    EXPECT_GT(popup->tapLabel->alpha, 0.99f);
    Tap(popup->continueButton);
    // 0.35 s later the next one, the tap label fading out and in again.
    Seconds(0.3f);
    EXPECT_EQ(popup->titleLabel->text, "New Helmet!");
    Seconds(0.1f);
    EXPECT_EQ(popup->titleLabel->text, "New Character!");
    EXPECT_EQ(popup->rewardLabel->text, Characters::Find(Characters::characterOrder[1])->name);
    EXPECT_LT(popup->tapLabel->alpha, 0.99f);
    Seconds(0.6f);
    ASSERT_TRUE(popup->WaitingForTap());
    Tap(popup->continueButton);
    Frames(1);
    EXPECT_TRUE(screens->IsPopupQueueEmpty());
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    EXPECT_FALSE(RewardManager::canShowMultipleQueuedCelebrations) << "cleared once none are left";
}

TEST_F(CelebrationPopupTest, WithNothingToCelebrateItClosesAtOnce) {
    Frames(1);
    screens->QueuePopup(CelebrationPopup::SCREEN_NAME);
    EXPECT_TRUE(screens->IsPopupQueueEmpty());
}

} // namespace
} // namespace lanebound::ui_test
