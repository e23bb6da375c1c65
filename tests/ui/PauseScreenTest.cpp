// The pause button pauses the run; resume returns to the in-run display, whose countdown lifts the
// pause after about 1.71 s of real time; the menu button leaves the run.
#include "ui/ScreenFlowScene.h"

#include "ui/IngameScreen.h"
#include "ui/MainScreen.h"
#include "ui/PauseScreen.h"

#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"

namespace lanebound::ui_test {
namespace {

// Each test starts from the front menu, gets into a run by tapping, and then drives the pause from
// there. Checks read both the game's pause flag and the engine's time scale, since the two must
// change together.
class PauseScreenTest : public ScreenFlowScene {
protected:
    // ASSERT_TRUE returns only from the function it stands in, so a run that never starts ends
    // this helper and not the calling test. The extra second lets the run settle before anything
    // is tapped.
    void StartRunByTap() {
        Frames(1);
        Tap(Screen<MainScreen>("FrontUI")->endless);
        ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
        Seconds(1.0f);
    }
    IngameScreen* Ingame() const { return Screen<IngameScreen>("IngameUI"); }
};

TEST_F(PauseScreenTest, ThePauseButtonPausesAndResumeCountsDownInRealTime) {
    StartRunByTap();
    Tap(Ingame()->pauseButton);
    ASSERT_EQ(screens->GetTopScreenName(), "PauseUI");
    EXPECT_TRUE(game->isPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Ingame()->isActive());

    const PauseScreen* pause = Screen<PauseScreen>("PauseUI");
    ASSERT_NE(pause, nullptr);
    Tap(pause->resumeButton);
    // Resuming removes the pause screen from the stack at once, while the pause itself lasts until
    // the countdown ends.
    EXPECT_EQ(screens->ScreenStack(), (std::vector<std::string>{"FrontUI", "IngameUI"}));
    EXPECT_TRUE(Ingame()->IsCountingDown());
    EXPECT_EQ(Ingame()->countdownLabel->text, "Starting in");
    // Game time stands still; the countdown follows the real clock: 3 / 1.75 s.
    const float gameTime = engine::Time::GameTime();
    // The countdown takes 3 / 1.75 = 1.71 s. At 1.5 s it must still hold the pause; 0.4 s more
    // makes 1.9 s, by when it must have let go.
    Seconds(1.5f);
    EXPECT_TRUE(game->isPaused());
    // Exact equality is right here: at time scale 0 no frame adds to game time.
    EXPECT_EQ(engine::Time::GameTime(), gameTime);
    Seconds(0.4f);
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Ingame()->IsCountingDown());
    EXPECT_TRUE(game->IsInRunningMode());
}

TEST_F(PauseScreenTest, TheMenuButtonLeavesTheRunUnpaused) {
    StartRunByTap();
    Tap(Ingame()->pauseButton);
    Tap(Screen<PauseScreen>("PauseUI")->menuButton);
    EXPECT_EQ(screens->ScreenStack(), std::vector<std::string>{"FrontUI"});
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The stack, pause flag and time scale must be right straight after the tap; the menu flags
    // get two more frames to follow.
    Frames(2);
    EXPECT_TRUE(game->IsInTopMenu.Get());
    EXPECT_FALSE(game->IsInGame.Get());
}

TEST_F(PauseScreenTest, ComingBackFromTheBackgroundDuringARunPauses) {
    StartRunByTap();
    screens->OnApplicationFocus(false);
    screens->OnApplicationFocus(true);
    Frames(1);
    EXPECT_EQ(screens->GetTopScreenName(), "PauseUI");
    EXPECT_TRUE(game->isPaused());
}

} // namespace
} // namespace lanebound::ui_test
