// The main menu's play button, tapped through the touch input, starts an endless run.
#include "ui/ScreenFlowScene.h"

#include "game/GameStats.h"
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
    EXPECT_EQ(Centre(front->endless), glm::vec2(270.0f, 220.0f));
}

TEST_F(MainScreenTest, TappingPlayStartsAnEndlessRunBehindTheInRunDisplay) {
    Frames(1);
    game->SetGameManager(false);
    SaveMeManager::IncrementNumberOfUsedKeys();
    Tap(glm::vec2(270.0f, 220.0f));
    EXPECT_TRUE(game->IsInGame.Get());
    EXPECT_TRUE(game->IsInEndlessGame());
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 1);
    EXPECT_EQ(screens->ScreenStack(), (std::vector<std::string>{"FrontUI", "IngameUI"}));
    EXPECT_FALSE(Screen<MainScreen>("FrontUI")->isActive());

    ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
    EXPECT_FALSE(UIScreenController::isGetBtnPressed);
    Seconds(2.0f);
    // The display advances the score each frame and shows it with six digits.
    const IngameScreen* ingame = Screen<IngameScreen>("IngameUI");
    ASSERT_NE(ingame, nullptr);
    const GameStats* stats = game->stats;
    ASSERT_NE(stats, nullptr);
    EXPECT_GT(stats->score(), 0);
    EXPECT_EQ(ingame->scoreLabel->text, IngameScreen::FormatScore(stats->score()));
    EXPECT_EQ(ingame->metersLabel->text, std::to_string(static_cast<int>(stats->meters)) + " m");
    game->stats->SetCoins(7);
    EXPECT_EQ(ingame->coinsLabel->text, "7");
}

TEST(IngameScoreFormat, PadsToSixDigits) {
    EXPECT_EQ(IngameScreen::FormatScore(42), "000042");
    EXPECT_EQ(IngameScreen::FormatScore(0), "000000");
    EXPECT_EQ(IngameScreen::FormatScore(123456), "123456");
    EXPECT_EQ(IngameScreen::FormatScore(1234567), "1234567");
}

} // namespace
} // namespace lanebound::ui_test
