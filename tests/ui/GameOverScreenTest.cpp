// The end of an endless run shows the game-over screen with the run's totals, banks the coins,
// and its buttons play again or go back to the menu.
#include "ui/ScreenFlowScene.h"

#include "game/GameStats.h"
#include "ui/CelebrationPopup.h"
#include "ui/GameOverScreen.h"
#include "ui/IngameScreen.h"
#include "ui/MainScreen.h"

#include "engine/ui/UILabel.h"

namespace lanebound::ui_test {
namespace {

class GameOverScreenTest : public ScreenFlowScene {
protected:
    // A run by tap that picks up `coins` and ends with a head-on crash.
    void RunAndCrash(int coins) {
        Frames(1);
        // The menu's popup of the day (the helmet offer once the rides are gone) is put aside.
        while (!screens->IsPopupQueueEmpty()) screens->ClosePopup();
        Tap(Screen<MainScreen>("FrontUI")->endless);
        ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
        Seconds(1.0f);
        game->stats->SetCoins(coins);
        runScore = game->stats->score();
        character->NotifyOnCriticalHit(BasePlayer::CriticalHitType::HitObstacle);
        ASSERT_TRUE(Until([&] { return screens->GetTopScreenName() == "EndlessGameoverUI"; }, 10.0f));
        // A new best is celebrated first; a tap lets the game-over screen go on.
        if (screens->GetCurrentPopupName() == CelebrationPopup::SCREEN_NAME) {
            auto* celebration = Screen<CelebrationPopup>(CelebrationPopup::SCREEN_NAME);
            ASSERT_TRUE(Until([&] { return celebration->WaitingForTap(); }, 5.0f));
            Tap(celebration->continueButton);
        }
    }
    GameOverScreen* GameOver() const { return Screen<GameOverScreen>("EndlessGameoverUI"); }

    int runScore = 0;
};

TEST_F(GameOverScreenTest, ACrashShowsTheTotalsAndBanksTheCoinsOnce) {
    const int coinsBefore = GameDataInfo::Instance().amountOfCoins();
    RunAndCrash(12);
    GameOverScreen* screen = GameOver();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screens->ScreenStack(), (std::vector<std::string>{"FrontUI", "IngameUI", "EndlessGameoverUI"}));
    EXPECT_EQ(GameDataInfo::Instance().numberOfRuns(), 1);
    EXPECT_EQ(GameDataInfo::Instance().amountOfCoins(), coinsBefore + 12);
    EXPECT_EQ(GameDataInfo::Instance().coinsCollectByRun(), 12);
    EXPECT_GE(screen->FinalScore(), runScore + GameStats::CoinToScoreConversion(12));
    EXPECT_EQ(GameDataInfo::Instance().highestScore(), screen->FinalScore());
    EXPECT_TRUE(screen->IsCountingUp());
    ASSERT_TRUE(Until([&] { return !screen->IsCountingUp(); }, 5.0f));
    EXPECT_EQ(screen->coinsLabel->text, "12");
    EXPECT_EQ(screen->scoreLabel->text, IngameScreen::FormatScore(screen->FinalScore()));
    // The run manager's own return to the top menu banks nothing more.
    Seconds(3.0f);
    EXPECT_EQ(GameDataInfo::Instance().amountOfCoins(), coinsBefore + 12);
}

TEST_F(GameOverScreenTest, MenuReturnsToTheMainScreenAndEmptiesTheStack) {
    RunAndCrash(0);
    Tap(GameOver()->menuButton);
    EXPECT_EQ(screens->ScreenStack(), std::vector<std::string>{"FrontUI"});
    EXPECT_TRUE(Screen<MainScreen>("FrontUI")->isActive());
    EXPECT_FALSE(GameOver()->isActive());
    Frames(2);
    EXPECT_TRUE(game->IsInTopMenu.Get());
}

TEST_F(GameOverScreenTest, PlayAgainStartsANewRun) {
    RunAndCrash(3);
    // The point the autoplay bot taps at 540 x 960 pixels, origin bottom-left.
    EXPECT_EQ(Centre(GameOver()->playAgainButton), glm::vec2(270.0f, 270.0f));
    Seconds(3.0f);
    Tap(glm::vec2(270.0f, 270.0f));
    EXPECT_TRUE(game->IsInGame.Get());
    EXPECT_EQ(screens->ScreenStack(), (std::vector<std::string>{"FrontUI", "IngameUI"}));
    ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
    EXPECT_EQ(game->stats->coins(), 0);
}

TEST_F(GameOverScreenTest, TheBestScoreShowsAndOnlyABeatenOneIsANewRecord) {
    GameDataInfo::Instance().ResetHighestScoreTo(1000000);
    RunAndCrash(5);
    EXPECT_EQ(GameOver()->bestLabel->text, "BEST 1000000");
    EXPECT_FALSE(GameOver()->IsNewRecord());
    EXPECT_FALSE(GameOver()->newRecordMark->gameObject().ActiveSelf());
    Tap(GameOver()->menuButton);

    // A run that beats the best: the new best shows with the mark. One that only equals it is no record.
    GameDataInfo::Instance().ResetHighestScoreTo(1);
    RunAndCrash(5);
    EXPECT_TRUE(GameOver()->IsNewRecord());
    EXPECT_TRUE(GameOver()->newRecordMark->gameObject().ActiveSelf());
    EXPECT_EQ(GameOver()->bestLabel->text, "BEST " + IngameScreen::FormatScore(GameOver()->FinalScore()));
    game->stats->highestScoreBefore = GameOver()->FinalScore();
    GameOver()->Show();
    EXPECT_FALSE(GameOver()->IsNewRecord());
}

TEST_F(GameOverScreenTest, TheDoublingVideoPaysTheRunsCoinsOnceMoreAfterTheCountUp) {
    RunAndCrash(40);
    GameOverScreen* screen = GameOver();
    EXPECT_FALSE(screen->doubleCoinsButton->interactable);
    const int banked = GameDataInfo::Instance().amountOfCoins();
    ASSERT_TRUE(Until([&] { return !screen->IsCountingUp(); }, 5.0f));
    ASSERT_TRUE(screen->doubleCoinsButton->interactable);
    Tap(screen->doubleCoinsButton);
    Seconds(0.3f);
    EXPECT_EQ(GameDataInfo::Instance().amountOfCoins(), banked + 40);
    EXPECT_EQ(screen->coinsLabel->text, "80");
    EXPECT_FALSE(screen->doubleCoinsButton->interactable);
    Tap(screen->doubleCoinsButton);
    Seconds(0.3f);
    EXPECT_EQ(GameDataInfo::Instance().amountOfCoins(), banked + 40);
}

TEST(RatingPrompt, ComesOnTheSecondRunTheThirdDayAndEveryFiftyRunsAfter) {
    struct Case {
        int runs, days;
        bool rated;
        int sinceRate;
        bool due;
    } cases[] = {
        {1, 0, false, 1, false}, {2, 0, false, 2, true},  {2, 5, true, 2, true},    {3, 2, false, 3, false},
        {9, 3, false, 9, true},  {9, 3, true, 9, false},  {60, 4, false, 49, false}, {60, 4, false, 50, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameOverScreen::RatingPromptDue(c.runs, c.days, c.rated, c.sinceRate), c.due)
            << c.runs << " runs, day " << c.days << ", rated " << c.rated << ", " << c.sinceRate << " since";
    }
}

TEST_F(GameOverScreenTest, TheSecondRunEndsWithTheRatingPrompt) {
    RunAndCrash(0);
    EXPECT_FALSE(screens->IsPopupAlreadyQueued(GameOverScreen::RATING_POPUP));
    Tap(GameOver()->playAgainButton);
    ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
    character->NotifyOnCriticalHit(BasePlayer::CriticalHitType::HitObstacle);
    ASSERT_TRUE(Until([&] { return screens->GetCurrentPopupName() == GameOverScreen::RATING_POPUP; }, 15.0f));
}

} // namespace
} // namespace lanebound::ui_test
