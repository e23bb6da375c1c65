// The run-start offers of the in-run display: what the player holds slides in as a run starts,
// leaves after five seconds, and the score booster, taken, adds five to the multiplier, which the
// badge counts up one every half second.
#include "ui/ScreenFlowScene.h"

#include "game/GameStats.h"
#include "ui/IngameScreen.h"
#include "ui/MainScreen.h"
#include "ui/SlideinPowerupHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

namespace lanebound::ui_test {
namespace {

// StartRun sets what the player holds and hands back the in-run helper; the tests then watch the
// offers lapse or take one.
class RunStartOffersTest : public ScreenFlowScene {
protected:
    // Positions in the helper's offerButtons and amountLabels, also passed to IsOffered; they must
    // match the order in which the helper keeps its offers.
    static constexpr std::size_t HEAD_START = 0, SCORE_BOOSTER = 1;
    // The amounts are set before the tap so that they are in place when the run starts. Popups are
    // closed first, leaving the menu in front for the tap.
    SlideinPowerupHelper* StartRun(int headStarts, int boosters) {
        GameDataInfo& profile = GameDataInfo::Instance();
        profile.SetUpgradeAmount(PropType::headsprint, headStarts);
        profile.SetUpgradeAmount(PropType::scorebooster, boosters);
        Frames(1);
        while (!screens->IsPopupQueueEmpty()) screens->ClosePopup();
        Tap(Screen<MainScreen>("FrontUI")->endless);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. Callers check the returned pointer instead.
        EXPECT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
        Frames(2);
        return Screen<IngameScreen>("IngameUI")->gameObject().GetComponentInChildren<SlideinPowerupHelper>();
    }
};

TEST_F(RunStartOffersTest, WhatIsHeldIsOfferedForFiveSeconds) {
    SlideinPowerupHelper* offers = StartRun(1, 0);
    ASSERT_NE(offers, nullptr);
    EXPECT_TRUE(offers->IsOffered(HEAD_START));
    EXPECT_FALSE(offers->IsOffered(SCORE_BOOSTER)) << "none held";
    EXPECT_EQ(offers->amountLabels[HEAD_START]->text, "x1");
    EXPECT_TRUE(offers->offerButtons[HEAD_START]->gameObject().ActiveSelf());
    EXPECT_FALSE(offers->offerButtons[SCORE_BOOSTER]->gameObject().ActiveSelf());
    // The additional second covers the slide out, after which the button must be inactive too.
    Seconds(SlideinPowerupHelper::SHOWN_SECONDS + 1.0f);
    EXPECT_FALSE(offers->IsOffered(HEAD_START));
    EXPECT_FALSE(offers->offerButtons[HEAD_START]->gameObject().ActiveSelf()) << "slid away";
    EXPECT_EQ(GameDataInfo::Instance().GetUpgradeAmount(PropType::headsprint), 1) << "nothing used";
}

TEST_F(RunStartOffersTest, TheScoreBoosterAddsFiveCountedUpOneEveryHalfSecond) {
    SlideinPowerupHelper* offers = StartRun(0, 2);
    ASSERT_NE(offers, nullptr);
    ASSERT_TRUE(offers->IsOffered(SCORE_BOOSTER));
    const IngameScreen* ingame = Screen<IngameScreen>("IngameUI");
    // Read before the booster is taken, so the test holds for whatever multiplier the profile
    // starts with.
    const int before = GameStats::ScoreMultiplier();
    EXPECT_EQ(ingame->multiplierLabel->text, "x" + std::to_string(before));
    Seconds(0.6f); // slid in
    Tap(offers->offerButtons[SCORE_BOOSTER]);
    EXPECT_TRUE(game->stats->scoreBoosterActivated());
    // The multiplier itself jumps by five at once; only the badge climbs step by step.
    EXPECT_EQ(GameStats::ScoreMultiplier(), before + 5);
    EXPECT_EQ(GameDataInfo::Instance().GetUpgradeAmount(PropType::scorebooster), 1);
    EXPECT_FALSE(offers->IsOffered(SCORE_BOOSTER));
    std::vector<std::string> shown{ingame->multiplierLabel->text};
    // Five steps of half a second need 2.5 s. Watching 240 frames, 4 s at 60 a second, leaves time
    // for a step too many to show up.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Frames(1);
        // Only changes are recorded, so a skipped or repeated number breaks the comparison.
        // Starting from 1 the list must be x1, x2, x3, x4, x5, x6.
        if (ingame->multiplierLabel->text != shown.back()) shown.push_back(ingame->multiplierLabel->text);
    }
    std::vector<std::string> expected;
    for (int m = before; m <= before + 5; ++m) expected.push_back("x" + std::to_string(m));
    EXPECT_EQ(shown, expected);
}

} // namespace
} // namespace lanebound::ui_test
