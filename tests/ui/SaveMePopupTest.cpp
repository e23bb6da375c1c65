// The save-me offer: buttons by price and video, the clock, cancel's first second, and focus.
#include "game/RunFlowScene.h"

#include "platform/ZorvelSdkListener.h"
#include "ui/SaveMeAnimateClock.h"
#include "ui/SaveMeButton.h"
#include "ui/SaveMeCancelButton.h"

#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

#include <string>

namespace lanebound {
namespace {

using run_test::RunFlowScene;

// These tests call the popup and its buttons directly instead of tapping the screen, so they check
// the offer's own rules apart from where things are drawn.
class SaveMePopupTest : public ::testing::Test, public RunFlowScene {
protected:
    SaveMePopup& popup() { return *SaveMePopup::Instance(); }
    // The simulator's supply and the listener's loaded flag are set together, so that both give
    // the same answer about a video.
    void SetVideo(bool ready) {
        Adverts()->videoAvailable = ready;
        ZorvelSdkListener::Instance()->rewardAdLoaded = ready;
    }
    // Starts from the price of a new run, 1, and raises it until it is at least the one asked for.
    // A price that the steps pass over would end at the next higher one.
    void SetPrice(int price) {
        SaveMeManager::ResetSaveMeForNewRun();
        while (SaveMeManager::GetNumberOfKeysToSaveMe() < price) SaveMeManager::IncrementNumberOfUsedKeys();
    }
    // Dies in a run with the offer enabled and steps until the offer is up.
    void DieAndWaitForTheOffer() {
        GameDataInfo::Instance().SetIsSaveMePopupEnabled(true);
        StartRun();
        Crash();
        ASSERT_TRUE(Until([&] { return OfferShown(); }, 5.0f));
        // This frame already counts towards the offer's life, which is why the clock test starts
        // its count at 1.
        Frames(1);
    }
};

struct LayoutCase {
    bool video;
    int price;
    bool showsVideo;
    bool showsKeys;
};

TEST_F(SaveMePopupTest, TheButtonsFollowThePriceAndTheVideo) {
    // Keys are offered except at price 1 with a video ready; the video is offered at prices 1 and
    // 2 but no longer at 4.
    const LayoutCase cases[] = {
        {false, 1, false, true}, {true, 1, true, false}, {true, 2, true, true},
        {true, 4, false, true},  {false, 2, false, true},
    };
    const glm::vec3 videoAt = popup().originWatchVideoPos;
    const glm::vec3 keysAt = popup().originUseKeysVideoPos;
    // A lone button is centred at x = 0, so a laid-out x of 0 would make the two placements
    // impossible to tell apart.
    ASSERT_NE(videoAt.x, 0.0f);
    for (const LayoutCase& c : cases) {
        SetVideo(c.video);
        SetPrice(c.price);
        popup().Show();
        const std::string label = std::to_string(c.video) + "/" + std::to_string(c.price);
        EXPECT_EQ(popup().WatchVideoBtn->gameObject().ActiveSelf(), c.showsVideo) << label;
        EXPECT_EQ(popup().UseKeysBtn->gameObject().ActiveSelf(), c.showsKeys) << label;
        if (c.showsVideo && c.showsKeys) {
            EXPECT_EQ(popup().WatchVideoBtn->LocalPosition(), videoAt) << label;
            EXPECT_EQ(popup().UseKeysBtn->LocalPosition(), keysAt) << label;
        } else {
            // Alone: centred, at the laid-out height.
            engine::Transform* alone = c.showsVideo ? popup().WatchVideoBtn : popup().UseKeysBtn;
            // A lone video button also takes its height from the keys button's place.
            EXPECT_EQ(alone->LocalPosition(), glm::vec3(0.0f, keysAt.y, 0.0f)) << label;
        }
        EXPECT_EQ(popup().saveMeButton->saveMePrice->text, std::to_string(c.price)) << label;
        popup().Hide();
    }
}

TEST_F(SaveMePopupTest, CancelIsIgnoredInTheFirstSecondThenEndsTheRun) {
    DieAndWaitForTheOffer();
    Seconds(0.5f);
    // Calling OnClick directly shows that the handler itself refuses, whatever the button looks
    // like.
    popup().cancelButton->OnClick();
    EXPECT_TRUE(OfferShown());
    EXPECT_TRUE(popup().IsShown());
    // 0.5 s and 0.6 s add up to 1.1 s, just past the second in which cancel is ignored.
    Seconds(0.6f);
    popup().cancelButton->OnClick();
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(endless->canRevive);
    // The game-over screen three frames on, the menu 0.1 s on.
    Frames(4);
    EXPECT_TRUE(GameOverShown());
    // Four frames are about 0.07 s, too early for the menu; 0.1 s more brings the total to about
    // 0.17 s.
    EXPECT_FALSE(game->IsInTopMenu.Get());
    Seconds(0.1f);
    EXPECT_TRUE(game->IsInTopMenu.Get());
}

TEST_F(SaveMePopupTest, TheClockCountsTenToZeroAndTheOfferLapsesAfterTenPointTwo) {
    DieAndWaitForTheOffer();
    engine::UILabel* timeLabel = popup().saveMeAnimateClock->timeLabel;
    std::vector<std::string> shown{timeLabel->text};
    int elapsedFrames = 1;
    // The cap of 700 frames, about 11.7 s, ends the loop even if the offer never lapses.
    while (OfferShown() && elapsedFrames < 700) {
        Frames(1);
        ++elapsedFrames;
        if (shown.back() != timeLabel->text) shown.push_back(timeLabel->text);
    }
    EXPECT_EQ(shown.front(), "10");
    EXPECT_EQ(shown.back(), "0");
    // Ten down to zero is eleven texts, so no second may be skipped.
    EXPECT_EQ(shown.size(), 11u);
    // 10.2 s is 612 frames; two frames either way are accepted.
    EXPECT_NEAR(elapsedFrames / 60.0f, 10.2f, 2.0f / 60.0f);
    // Letting the offer lapse does not raise the price.
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 1);
    ASSERT_TRUE(Until([&] { return game->IsInTopMenu.Get(); }, 1.0f));
    EXPECT_TRUE(GameOverShown());
}

TEST_F(SaveMePopupTest, APopupInFrontFreezesTheRunAndTheClock) {
    DieAndWaitForTheOffer();
    Seconds(1.0f);
    screens->PushPopup("NoNetworkPopup");
    Frames(1);
    EXPECT_FALSE(popup().HasFocus());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Compared exactly after three seconds: while another popup has the focus not even one frame
    // may be taken off the clock.
    const float left = popup().timeLeft;
    Seconds(3.0f);
    EXPECT_EQ(popup().timeLeft, left);
    screens->ClosePopup();
    // Two frames let the focus return and the clock run again, so that timeLeft has visibly
    // dropped.
    Frames(2);
    EXPECT_TRUE(popup().HasFocus());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_LT(popup().timeLeft, left);
}

TEST_F(SaveMePopupTest, AMissingClockSpriteIsSaidOnceAndTheCountdownRuns) {
    popup().saveMeAnimateClock->clockSprite = nullptr;
    // Capturing starts before the offer appears, so a message from its first frame is counted as
    // well.
    engine::LogCapture log;
    DieAndWaitForTheOffer();
    Seconds(1.0f);
    int said = 0;
    // Each match adds 1. A message repeated every frame would give about 60 after this second
    // instead of 1.
    for (const auto& entry : log.entries) said += entry.text == "ClockSprite == NULL";
    EXPECT_EQ(said, 1);
    EXPECT_LT(popup().timeLeft, 9.1f);
}

} // namespace
} // namespace lanebound
