// Menus with keys alone: the arrows move a ring between the front screen's buttons, Return presses
// the focused one, a tap hides the ring; during a run with no popup the arrows are the runner's.
#include "ui/ScreenFlowScene.h"

#include "ui/MainScreen.h"
#include "ui/MenuFocus.h"
#include "ui/PauseScreen.h"
#include "ui/ScreenKeys.h"

#include "engine/ui/UISprite.h"

namespace lanebound::ui_test {
namespace {

class MenuFocusTest : public ScreenFlowScene {
protected:
    MenuFocusTest() {
        engine::GameObject& ui = screens->gameObject();
        focus = &ui.AddComponent<MenuFocus>();
        ui.AddComponent<ScreenKeys>();
    }
    void Key(engine::KeyCode key) {
        input().InjectKey(key, true);
        input().InjectKey(key, false);
        Frames(2);
    }
    std::string FocusedName() const { return focus->Focused() ? focus->Focused()->gameObject().Name() : ""; }
    MenuFocus* focus = nullptr;
};

TEST_F(MenuFocusTest, ArrowsWalkTheMenuButtonsAndTheRingFollows) {
    Frames(2);
    // The main action has the focus; the ring shows only once a key is used.
    EXPECT_EQ(FocusedName(), "PlayButton");
    EXPECT_FALSE(focus->RingShown());
    Key(engine::KeyCode::DownArrow);
    EXPECT_EQ(FocusedName(), "PlayButton");
    ASSERT_TRUE(focus->RingShown());
    Key(engine::KeyCode::DownArrow);
    EXPECT_EQ(FocusedName(), "TopRun");
    Key(engine::KeyCode::RightArrow);
    EXPECT_EQ(FocusedName(), "Settings");
    Key(engine::KeyCode::RightArrow);
    EXPECT_EQ(FocusedName(), "Settings");
    Key(engine::KeyCode::LeftArrow);
    Key(engine::KeyCode::LeftArrow);
    EXPECT_EQ(FocusedName(), "Home");
    Key(engine::KeyCode::UpArrow);
    EXPECT_EQ(FocusedName(), "PlayButton");
    // The ring sits just behind the focused button and around it.
    const engine::UIButton* play = focus->Focused();
    const auto* ring = play->transform().Find("FocusRing")->gameObject().GetComponent<engine::UISprite>();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->IsShown());
    EXPECT_GT(ring->CanvasRect().width, play->Widget()->CanvasRect().width);
    EXPECT_EQ(ring->CanvasRect().Center(), play->Widget()->CanvasRect().Center());
    Tap(glm::vec2(10.0f, 600.0f));
    EXPECT_FALSE(focus->RingShown());
    EXPECT_FALSE(ring->IsShown());
}

TEST_F(MenuFocusTest, ReturnPlaysEscapePausesAndTheKeysLeaveTheRun) {
    Frames(2);
    Key(engine::KeyCode::Return);
    ASSERT_EQ(screens->GetTopScreenName(), "IngameUI");
    ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
    // In the run the arrows steer: the focus leaves the menus alone.
    EXPECT_EQ(focus->Focused(), nullptr);
    Key(engine::KeyCode::Escape);
    ASSERT_EQ(screens->GetTopScreenName(), "PauseUI");
    EXPECT_EQ(FocusedName(), "ResumeButton");
    Key(engine::KeyCode::DownArrow);
    Key(engine::KeyCode::DownArrow);
    EXPECT_EQ(FocusedName(), "MenuButton");
    Key(engine::KeyCode::Return);
    EXPECT_EQ(screens->ScreenStack(), std::vector<std::string>{"FrontUI"});
    EXPECT_FALSE(game->isPaused());
}

} // namespace
} // namespace lanebound::ui_test
