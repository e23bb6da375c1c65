// The end of an endless run shows the game-over screen with the run's totals, banks the coins,
// and its buttons play again or go back to the menu.
#include "ui/ScreenFlowScene.h"

#include "game/GameStats.h"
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
        Tap(Screen<MainScreen>("FrontUI")->endless);
        ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
        Seconds(1.0f);
        game->stats->SetCoins(coins);
        runScore = game->stats->score();
        character->NotifyOnCriticalHit(BasePlayer::CriticalHitType::HitObstacle);
        ASSERT_TRUE(Until([&] { return screens->GetTopScreenName() == "EndlessGameoverUI"; }, 10.0f));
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

} // namespace
} // namespace lanebound::ui_test
