// The main menu's play button, tapped through the touch input, starts an endless run.
#include "ui/ScreenFlowScene.h"

#include "game/GameStats.h"
#include "ui/FreeViewBox.h"
#include "ui/HighestScoreHelper.h"
#include "ui/IngameScreen.h"
#include "ui/MainScreen.h"

#include "engine/ui/UILabel.h"

namespace lanebound::ui_test {
namespace {

using MainScreenTest = ScreenFlowScene;

TEST_F(MainScreenTest, ThePlayButtonSitsLowInTheMiddleOfThePortraitScreen) {
    Frames(1);
    const MainScreen* front = Screen<MainScreen>("FrontUI");
    ASSERT_NE(front, nullptr);
    // 540 x 960 pixels, origin bottom-left: the point the autoplay bot taps.
    EXPECT_TRUE(front->endless->Widget()->ContainsScreenPoint({270.0f, 220.0f}));
    // On a window 540 wide, x 270 is the exact middle, and y 220 lies well below the half height
    // of 480. The centre is compared exactly, so a button that moves a little fails here even
    // while the point above still falls inside it. The next test taps this same point.
    EXPECT_EQ(Centre(front->endless), glm::vec2(270.0f, 220.0f));
}

TEST_F(MainScreenTest, TappingPlayStartsAnEndlessRunBehindTheInRunDisplay) {
    Frames(1);
    game->SetGameManager(false);
    // A used key is counted before the tap so that the value of 1 checked after it belongs to the
    // start of a new run, not to a count nobody had touched.
    SaveMeManager::IncrementNumberOfUsedKeys();
    Tap(glm::vec2(270.0f, 220.0f));
    EXPECT_TRUE(game->IsInGame.Get());
    EXPECT_TRUE(game->IsInEndlessGame());
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 1);
    // The in-run display is pushed over the menu instead of replacing it: FrontUI stays at the
    // bottom of the stack but is inactive while the run is on top.
    EXPECT_EQ(screens->ScreenStack(), (std::vector<std::string>{"FrontUI", "IngameUI"}));
    EXPECT_FALSE(Screen<MainScreen>("FrontUI")->isActive());

    // Being in a game and being in running mode are separate states. The first must hold as soon
    // as the tap is done, while the second may come some frames later, so it is waited for.
    ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
    EXPECT_FALSE(UIScreenController::isGetBtnPressed);
    Seconds(2.0f);
    // The display advances the score each frame and shows it with six digits.
    const IngameScreen* ingame = Screen<IngameScreen>("IngameUI");
    ASSERT_NE(ingame, nullptr);
    const GameStats* stats = game->stats;
    ASSERT_NE(stats, nullptr);
    EXPECT_GT(stats->score(), 0);
    // No frame runs between reading the score and reading the labels, so both must come from the
    // same moment. The metres drop their fraction: 12.9 reads "12 m".
    EXPECT_EQ(ingame->scoreLabel->text, IngameScreen::FormatScore(stats->score()));
    EXPECT_EQ(ingame->metersLabel->text, std::to_string(static_cast<int>(stats->meters)) + " m");
    // The label is read with no frame in between, so it has to follow the change of the coins
    // itself and not wait for the next update.
    game->stats->SetCoins(7);
    EXPECT_EQ(ingame->coinsLabel->text, "7");
}

TEST_F(MainScreenTest, TheMenuShowsBothBalancesAndMarksHomeInItsFooter) {
    Frames(1);
    const MainScreen* front = Screen<MainScreen>("FrontUI");
    ASSERT_NE(front, nullptr);
    const engine::Transform* footer = front->transform().Find("Footer");
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->Find("Home/Selected")->gameObject().ActiveSelf());
    EXPECT_FALSE(footer->Find("TopRun/Selected")->gameObject().ActiveSelf());
    // The screen's own field must point at the very button in the footer, not at another one with
    // the same role.
    EXPECT_EQ(front->rankButton, footer->Find("TopRun")->gameObject().GetComponent<engine::UIButton>());
    const auto* coins = front->transform().Find("CoinboxQuick/Coins/Amount")->gameObject().GetComponent<engine::UILabel>();
    const auto* keys = front->transform().Find("CoinboxQuick/Keys/Amount")->gameObject().GetComponent<engine::UILabel>();
    // Both labels are found before the balances change and read straight after, with no frame run,
    // so an open menu must keep them current. The expected text comes from the profile, so the
    // starting balances don't matter.
    GameDataInfo::Instance().AddCoins(250);
    GameDataInfo::Instance().AddKeys(3);
    EXPECT_EQ(coins->text, std::to_string(GameDataInfo::Instance().amountOfCoins()));
    EXPECT_EQ(keys->text, std::to_string(GameDataInfo::Instance().amountOfKeys()));
}

TEST_F(MainScreenTest, TheMenuShowsTheBestScoreAndHelmetsAndOpensTheRaceAfter5000CoinsFromRuns) {
    GameDataInfo& profile = GameDataInfo::Instance();
    // The best score is set before the first frame, and its four digits are padded to six behind
    // the word: 4321 reads "BEST 004321".
    profile.ResetHighestScoreTo(4321);
    Frames(1);
    MainScreen* front = Screen<MainScreen>("FrontUI");
    EXPECT_EQ(front->bestLabel->text, "BEST 004321");
    EXPECT_EQ(front->helmetNumLabel->text, std::to_string(profile.GetUpgradeAmount(PropType::helmet)));
    profile.IncreaseUpgradeAmount(PropType::helmet, 2);
    EXPECT_EQ(front->helmetNumLabel->text, std::to_string(profile.GetUpgradeAmount(PropType::helmet)));
    EXPECT_FALSE(front->athletics->interactable);
    // The limit itself is not enough: 5000 coins keep the race locked and 5001 open it. Show is
    // called again after each change so that the screen takes up the new count.
    profile.SetCoinsCollectByRun(5000);
    front->Show();
    EXPECT_FALSE(front->RaceUnlocked());
    profile.SetCoinsCollectByRun(5001);
    front->Show();
    EXPECT_TRUE(front->athletics->interactable);
    EXPECT_EQ(front->athletics->transform().Find("Label")->gameObject().GetComponent<engine::UILabel>()->text, "RACE");
}

TEST_F(MainScreenTest, TheFreeGiftBoxDropsInOnAnIdleMenuOpensItsPopupAndLeavesWithARun) {
    Frames(1);
    auto* box = Screen<MainScreen>("FrontUI")->gameObject().GetComponentInChildren<FreeViewBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsShown());
    screens->QueuePopup("QuitPopup");
    // The time let pass is longer than the box's own wait, so only the open popup can be what
    // holds it back. After the popup closes another full wait is given, which is enough whether or
    // not the time under the popup counted.
    Seconds(box->wait + 1.0f);
    EXPECT_FALSE(box->IsShown()) << "it waits while a popup is up";
    screens->ClosePopup();
    Seconds(box->wait + 0.5f);
    ASSERT_TRUE(box->IsShown());
    Tap(box->box);
    EXPECT_EQ(screens->GetCurrentPopupName(), FreeViewBox::WATCH_VIDEO_POPUP);
    screens->ClosePopup();
    Tap(Screen<MainScreen>("FrontUI")->endless);
    EXPECT_FALSE(box->IsShown());
}

// Height divided by width is held against 16:9, about 1.78. 1920 / 1080 is just that and still
// fits, 2340 / 1080 is about 2.17 and does not. Squarer and landscape windows, such as 2048 / 1536
// at 1.33, are in proportion too.
TEST(ScreenProportion, TallerThanSixteenByNineIsOutOfProportion) {
    struct Case {
        float width, height;
        bool out;
    } cases[] = {{1080, 1920, false}, {1080, 2340, true}, {1536, 2048, false}, {540, 1261, true}, {1920, 1080, false}};
    for (const Case& c : cases) EXPECT_EQ(UIBaseScreen::IsOutOfProportion(c.width, c.height), c.out) << c.width << "x" << c.height;
}

TEST_F(MainScreenTest, TheInRunDisplayShowsTheMultiplierAndTheGapToTheBestScoreUntilPassed) {
    GameDataInfo::Instance().SetTutorialCompleted(true);
    // A best score of 60 is low enough for the run to pass it within the wait further down.
    GameDataInfo::Instance().ResetHighestScoreTo(60);
    Frames(1);
    Tap(Screen<MainScreen>("FrontUI")->endless);
    ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
    const IngameScreen* ingame = Screen<IngameScreen>("IngameUI");
    EXPECT_EQ(ingame->multiplierLabel->text, "x" + std::to_string(GameStats::ScoreMultiplier()));
    const auto* box = ingame->gameObject().GetComponentInChildren<HighestScoreHelper>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsShown());
    Frames(1);
    // The box shows what is still missing, not the score: with 12 points it reads 48. The frame
    // before this lets the label catch up with the score it is compared with.
    EXPECT_EQ(box->pointsLabel->text, std::to_string(60 - game->stats->score()));
    EXPECT_EQ(box->typeLabel->text, "HIGH SCORE");
    ASSERT_TRUE(Until([&] { return box->HasPassed(); }, 30.0f));
    // Drawing level is not passing: the score must be above 60 by the time the box reports it.
    EXPECT_GT(game->stats->score(), 60);
    EXPECT_FALSE(box->box->gameObject().ActiveSelf());
}

// Six digits are the least width, not the most: a seventh digit is kept, not cut off.
TEST(IngameScoreFormat, PadsToSixDigits) {
    EXPECT_EQ(IngameScreen::FormatScore(42), "000042");
    EXPECT_EQ(IngameScreen::FormatScore(0), "000000");
    EXPECT_EQ(IngameScreen::FormatScore(123456), "123456");
    EXPECT_EQ(IngameScreen::FormatScore(1234567), "1234567");
}

} // namespace
} // namespace lanebound::ui_test
