// The desktop's pause and back keys in the shipped game: P pauses and resumes a run, Escape pauses
// and resumes too, closes the popup in front and on the main menu asks before quitting.
#include "LaunchFixture.h"

#include "game/Game.h"
#include "ui/QuitPopup.h"
#include "ui/ScreenKeys.h"

#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"

#include <string>

namespace lanebound {
namespace {

class ScreenKeysTest : public LaunchFixture {
protected:
    void Press(engine::KeyCode key) {
        engine::Input& input = world().Get<engine::Input>();
        input.InjectKey(key, true);
        input.InjectKey(key, false);
        Frames(3);
    }
    std::string Top() { return UIScreenController::Instance()->GetTopScreenName(); }
    void StartRun() {
        Game* game = Game::Instance();
        game->SetGameManager(true);
        game->StartNewRun(false);
        UIScreenController::Instance()->PushScreen("IngameUI");
        for (int frame = 0; frame < 600 && !game->IsInRunningMode(); ++frame) Frames(1);
        ASSERT_TRUE(game->IsInRunningMode());
        // The in-run display's start countdown is over.
        Frames(4 * 60);
        ASSERT_FALSE(game->isPaused());
    }
};

TEST_F(ScreenKeysTest, PAndEscapePauseARunAndResumeIt) {
    Launch();
    UntilMenu();
    StartRun();
    Game* game = Game::Instance();
    for (engine::KeyCode key : {engine::KeyCode::P, engine::KeyCode::Escape}) {
        Press(key);
        EXPECT_EQ(Top(), "PauseUI");
        EXPECT_TRUE(game->isPaused());
        Press(key);
        EXPECT_EQ(Top(), "IngameUI");
        // The in-run display counts down, then the run goes on.
        Frames(4 * 60);
        EXPECT_FALSE(game->isPaused());
    }
}

TEST_F(ScreenKeysTest, EscapeOnTheMenuAsksBeforeQuittingAndClosesTheQuestion) {
    Launch();
    UntilMenu();
    UIScreenController* screens = UIScreenController::Instance();
    Press(engine::KeyCode::Escape);
    ASSERT_EQ(screens->GetCurrentPopupName(), ScreenKeys::QUIT_POPUP);
    Press(engine::KeyCode::Escape);
    EXPECT_FALSE(screens->isShowingPopup());
    EXPECT_FALSE(world().QuitRequested());
    // P does nothing on the menu.
    Press(engine::KeyCode::P);
    EXPECT_EQ(Top(), "FrontUI");

    Press(engine::KeyCode::Escape);
    auto* question = dynamic_cast<QuitPopup*>(screens->GetScreenFromCache(ScreenKeys::QUIT_POPUP));
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->quitButton, nullptr);
    question->quitButton->Click();
    EXPECT_TRUE(world().QuitRequested());
    EXPECT_TRUE(_engine->QuitRequested());
}

} // namespace
} // namespace lanebound
