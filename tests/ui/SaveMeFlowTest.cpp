// The save-me offer in the game's own screen flow: a run started from the menu, a fatal hit, the
// offer's buttons tapped like a player's (keys, a video from the advert simulator, cancel) or left
// alone; every way out ends with game time running, in a run or on the game-over screen.
#include "ui/ScreenFlowScene.h"

#include "platform/AdvertSimulator.h"
#include "platform/ZorvelSdk.h"
#include "platform/ZorvelSdkListener.h"
#include "ui/IngameScreen.h"
#include "ui/MainScreen.h"
#include "ui/SaveMeCancelButton.h"
#include "ui/SaveMePopup.h"

#include "engine/core/Time.h"
#include "engine/net/NetworkStatus.h"
#include "engine/ui/UIPanel.h"

#include <algorithm>

namespace lanebound::ui_test {
namespace {

// Where the offer's buttons are on a 540 x 960 screen, origin bottom-left.
constexpr glm::vec2 BUTTON_ALONE{270.0f, 270.0f};
constexpr glm::vec2 VIDEO_BESIDE_KEYS{170.0f, 270.0f};
constexpr glm::vec2 KEYS_BESIDE_VIDEO{370.0f, 270.0f};
constexpr glm::vec2 CANCEL{270.0f, 130.0f};

class SaveMeFlowTest : public ScreenFlowScene {
protected:
    SaveMeFlowTest() { GameDataInfo::Instance().SetIsSaveMePopupEnabled(true); }

    AdvertSimulator* Adverts() const { return dynamic_cast<AdvertSimulator*>(ZorvelSdk::Instance().Host()); }
    SaveMePopup* Popup() const { return Screen<SaveMePopup>(SaveMePopup::SCREEN_NAME); }
    bool OfferShown() const { return screens->GetCurrentPopupName() == SaveMePopup::SCREEN_NAME; }
    bool GameOverShown() const { return screens->GetTopScreenName() == "EndlessGameoverUI"; }
    int Keys() const { return GameDataInfo::Instance().amountOfKeys(); }
    void SetKeys(int keys) { GameDataInfo::Instance().AddKeys(keys - Keys()); }
    void NoVideos() {
        Adverts()->videoAvailable = false;
        ZorvelSdkListener::Instance()->rewardAdLoaded = false;
    }
    // Running on with the clock going: the runner moves forward again.
    bool RunGoesOn() {
        const float z = character->z;
        Frames(2);
        return game->IsInRunningMode() && !game->IsDead() && character->z > z;
    }

    // A run from the menu's play button, then a fatal hit, until the offer has been up a while
    // (past the first second, in which cancel is ignored).
    void RunAndDie(BasePlayer::CriticalHitType hit = BasePlayer::CriticalHitType::HitObstacle) {
        Frames(1);
        Tap(Screen<MainScreen>("FrontUI")->endless);
        ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
        Seconds(1.0f);
        character->NotifyOnCriticalHit(hit);
        ASSERT_TRUE(Until([&] { return OfferShown(); }, 5.0f));
        ASSERT_NE(Popup(), nullptr);
        EXPECT_TRUE(Popup()->isActive());
        Seconds(1.2f);
    }
};

TEST_F(SaveMeFlowTest, TappingUseKeysPaysAndRevivesAfterACrashAndAfterWater) {
    NoVideos();
    for (const auto hit : {BasePlayer::CriticalHitType::HitObstacle, BasePlayer::CriticalHitType::FallIntoWater}) {
        SCOPED_TRACE(runner_test::Name(hit));
        SaveMeManager::ResetSaveMeForNewRun();
        RunAndDie(hit);
        EXPECT_EQ(Centre(Popup()->UseKeysButton()), BUTTON_ALONE);
        const int keys = Keys();
        Tap(BUTTON_ALONE);
        EXPECT_EQ(Keys(), keys - 1);
        EXPECT_FALSE(OfferShown());
        // After water the in-run display counts the run back in; after a crash it goes on at once.
        auto* display = Screen<IngameScreen>("IngameUI");
        ASSERT_NE(display, nullptr);
        if (hit == BasePlayer::CriticalHitType::FallIntoWater) {
            ASSERT_TRUE(Until([&] { return display->IsCountingDown(); }, 1.0f));
            EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        }
        ASSERT_TRUE(Until([&] { return RunGoesOn(); }, 5.0f));
        EXPECT_FALSE(display->IsCountingDown());
        EXPECT_FALSE(game->isPaused());
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        screens->GoToMainMenuFromGame();
        Frames(2);
    }
}

TEST_F(SaveMeFlowTest, TappingWatchVideoRevivesThroughTheSimulator) {
    SetKeys(0);
    RunAndDie();
    EXPECT_FALSE(Popup()->UseKeysBtn->gameObject().ActiveSelf());
    EXPECT_EQ(Centre(Popup()->WatchVideoButton()), BUTTON_ALONE);
    Tap(BUTTON_ALONE);
    EXPECT_EQ(Adverts()->calls.back(), "ShowRewardAD");
    ASSERT_TRUE(Until([&] { return RunGoesOn(); }, 5.0f));
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // The second offer (price 2) shows both buttons side by side; keys pay it.
    SetKeys(2);
    Seconds(1.0f);
    character->NotifyOnCriticalHit(BasePlayer::CriticalHitType::HitObstacle);
    ASSERT_TRUE(Until([&] { return OfferShown(); }, 5.0f));
    Seconds(1.2f);
    EXPECT_EQ(Centre(Popup()->WatchVideoButton()), VIDEO_BESIDE_KEYS);
    EXPECT_EQ(Centre(Popup()->UseKeysButton()), KEYS_BESIDE_VIDEO);
    Tap(KEYS_BESIDE_VIDEO);
    EXPECT_EQ(Keys(), 0);
    ASSERT_TRUE(Until([&] { return RunGoesOn(); }, 5.0f));
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 4);
}

TEST_F(SaveMeFlowTest, WhileTheVideoPlaysItsCardIsInFrontAndTheClockWaits) {
    SetKeys(0);
    Adverts()->mode = AdvertSimulator::Mode::WithOverlay;
    Adverts()->overlaySeconds = 2.0f;
    RunAndDie();
    Tap(BUTTON_ALONE);
    ASSERT_NE(Adverts()->Overlay(), nullptr);
    EXPECT_TRUE(Popup()->IsVideoPlaying());
    EXPECT_TRUE(Popup()->VideoPlayingState->gameObject().ActiveSelf());
    EXPECT_FALSE(Popup()->WatchVideoBtn->gameObject().ActiveSelf());
    EXPECT_FALSE(Popup()->CancelButton()->gameObject().ActiveSelf());
    // The advert's card draws above the offer's panels.
    int highest = 0;
    for (const auto* panel : Popup()->gameObject().GetComponentsInChildren<engine::UIPanel>(true)) highest = std::max(highest, panel->depth);
    EXPECT_GT(Adverts()->Overlay()->GetComponent<engine::UIPanel>()->depth, highest);
    const float left = Popup()->timeLeft;
    Seconds(1.5f);
    EXPECT_EQ(Popup()->timeLeft, left);
    EXPECT_TRUE(OfferShown());
    ASSERT_TRUE(Until([&] { return RunGoesOn(); }, 5.0f));
    EXPECT_EQ(Adverts()->Overlay(), nullptr);
    EXPECT_FALSE(OfferShown());
}

TEST_F(SaveMeFlowTest, CancelLooksDisabledWhileItIgnoresTapsAndUseKeysWhileTheKeysFallShort) {
    SetKeys(0);
    NoVideos();
    Frames(1);
    Tap(Screen<MainScreen>("FrontUI")->endless);
    ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
    Seconds(1.0f);
    character->NotifyOnCriticalHit(BasePlayer::CriticalHitType::HitObstacle);
    ASSERT_TRUE(Until([&] { return OfferShown(); }, 5.0f));
    Frames(2);
    const engine::UIButton* cancel = Popup()->CancelButton();
    EXPECT_FALSE(cancel->interactable);
    EXPECT_LT(cancel->Widget()->alpha, 1.0f);
    EXPECT_LT(Popup()->UseKeysButton()->Widget()->alpha, 1.0f);
    Seconds(1.2f);
    EXPECT_TRUE(cancel->interactable);
    EXPECT_EQ(cancel->Widget()->alpha, 1.0f);
    SetKeys(1);
    Frames(1);
    EXPECT_EQ(Popup()->UseKeysButton()->Widget()->alpha, 1.0f);
}

TEST_F(SaveMeFlowTest, WithoutVideoOrKeysTheOfferLapsesToTheGameOverScreen) {
    NoVideos();
    SetKeys(0);
    RunAndDie();
    Tap(BUTTON_ALONE); // too few keys: nothing
    EXPECT_TRUE(OfferShown());
    ASSERT_TRUE(Until([&] { return GameOverShown(); }, 10.0f));
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(Popup()->isActive());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ASSERT_TRUE(Until([&] { return game->IsInTopMenu.Get(); }, 2.0f));
}

TEST_F(SaveMeFlowTest, TappingCancelDeclinesToTheGameOverScreen) {
    RunAndDie();
    EXPECT_EQ(Centre(Popup()->CancelButton()), CANCEL);
    Tap(CANCEL);
    EXPECT_FALSE(OfferShown());
    ASSERT_TRUE(Until([&] { return GameOverShown(); }, 1.0f));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(SaveMeFlowTest, WithoutNetworkTheNoticeFreezesTheOfferOnlyWhileItShows) {
    SetKeys(0);
    RunAndDie();
    world().Get<engine::NetworkStatus>().SetReachability(engine::NetworkReachability::NotReachable);
    Tap(BUTTON_ALONE);
    EXPECT_EQ(screens->GetCurrentPopupName(), "NoNetworkPopup");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const float left = Popup()->timeLeft;
    // The notice closes itself in real time; the offer's clock then goes on to its end.
    ASSERT_TRUE(Until([&] { return OfferShown(); }, 3.0f));
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_LT(Popup()->timeLeft, left);
    ASSERT_TRUE(Until([&] { return GameOverShown(); }, 10.0f));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(SaveMeFlowTest, AnOfferClosedBehindAnotherPopupGivesTheTimeBack) {
    RunAndDie();
    screens->PushPopup("NoNetworkPopup");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    SaveMeCancelButton::CloseSaveMe();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // It left the queue too: when the notice closes the offer does not come back.
    EXPECT_FALSE(screens->IsPopupAlreadyQueued(SaveMePopup::SCREEN_NAME));
    ASSERT_TRUE(Until([&] { return GameOverShown(); }, 3.0f));
    EXPECT_FALSE(Popup()->isActive());
}

} // namespace
} // namespace lanebound::ui_test
