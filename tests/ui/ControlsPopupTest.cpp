// The controls popup from the settings: a pressed cell listens for the next key or button and
// binds it, a control another action holds is refused on screen, Escape cancels and Delete
// clears (never an action's last key), the menus' own keys wait while it listens, and a gamepad
// that goes away pauses a run.
#include "ui/ScreenFlowScene.h"

#include "ui/ControlsPopup.h"
#include "ui/MainScreen.h"
#include "ui/MenuFocus.h"
#include "ui/ScreenKeys.h"
#include "ui/SettingsPopup.h"

#include "engine/input/InputBindings.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace lanebound::ui_test {
namespace {

using engine::InputAction;
using engine::InputDevice;

class ControlsPopupTest : public ScreenFlowScene {
protected:
    ControlsPopupTest() {
        world().BeginBuild();
        auto& keys = world().CreateGameObject("Keys");
        keys.AddComponent<ScreenKeys>();
        keys.AddComponent<MenuFocus>();
        world().EndBuild();
    }
    // From the main menu's gear through the settings' CONTROLS button.
    ControlsPopup* Open() {
        Frames(1);
        Tap(Screen<MainScreen>("FrontUI")->transform().Find("Footer/Settings")->gameObject().GetComponent<engine::UIButton>());
        Tap(Screen<SettingsPopup>("SettingsPopup")->controlsButton);
        EXPECT_EQ(screens->GetCurrentPopupName(), ControlsPopup::SCREEN_NAME);
        return Screen<ControlsPopup>(ControlsPopup::SCREEN_NAME);
    }
    // A key as the desktop reports it: the engine key (if any) and its name, then frames.
    void Press(const std::string& name, engine::KeyCode key = engine::KeyCode::None,
               InputDevice device = InputDevice::Keyboard) {
        if (key != engine::KeyCode::None) {
            input().InjectKey(key, true);
            input().InjectKey(key, false);
        }
        input().InjectControlPress(device, name);
        Frames(3);
    }
    std::string Stored(InputAction action, InputDevice device = InputDevice::Keyboard) {
        return world().Get<engine::SettingsStore>().GetString(engine::InputBindings::SettingsKey(action, device),
                                                              engine::InputBindings::Default(action, device));
    }
    static std::string CellText(ControlsPopup* popup, InputAction action, int cell) {
        return popup->Cell(action, cell)->transform().Find("Label")->gameObject().GetComponent<engine::UILabel>()->text;
    }
};

TEST_F(ControlsPopupTest, EveryActionShowsItsKeysAndButtonAsGlyphs) {
    ControlsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    for (const InputAction action : ControlsPopup::ACTIONS) {
        for (int cell = 0; cell < ControlsPopup::CELLS; ++cell) {
            const engine::UIButton* button = popup->Cell(action, cell);
            ASSERT_NE(button, nullptr) << engine::InputBindings::ActionName(action) << " " << cell;
            EXPECT_EQ(button->gameObject().GetComponent<engine::UISprite>()->spriteName,
                      cell < ControlsPopup::KEY_SLOTS ? ControlsPopup::KEY_GLYPH : ControlsPopup::PAD_GLYPH);
        }
    }
    EXPECT_EQ(CellText(popup, InputAction::SwipeUp, 0), "UP");
    EXPECT_EQ(CellText(popup, InputAction::SwipeUp, 1), "W");
    EXPECT_EQ(CellText(popup, InputAction::SwipeUp, 2), "DPAD UP");
    EXPECT_EQ(CellText(popup, InputAction::Back, 0), "ESC");
    EXPECT_EQ(CellText(popup, InputAction::Back, 1), "-");
    EXPECT_EQ(CellText(popup, InputAction::DoubleTap, 2), "A");
}

TEST_F(ControlsPopupTest, APressedCellBindsTheNextKeyAndRefusesAnotherActionsKeyVisibly) {
    ControlsPopup* popup = Open();
    Tap(popup->Cell(InputAction::SwipeUp, 0));
    EXPECT_TRUE(popup->Listening());
    EXPECT_EQ(popup->statusLbl->text, "Press a key for JUMP (Esc cancels, Delete clears)");
    Press("J", engine::KeyCode::J);
    EXPECT_FALSE(popup->Listening());
    EXPECT_EQ(Stored(InputAction::SwipeUp), "J,W");
    EXPECT_EQ(CellText(popup, InputAction::SwipeUp, 0), "J");
    EXPECT_EQ(popup->statusLbl->text, "JUMP: J");

    // Left's A is refused: the line says who has it, in the warning colour, and nothing changes.
    Tap(popup->Cell(InputAction::SwipeUp, 1));
    Press("A", engine::KeyCode::A);
    EXPECT_EQ(popup->statusLbl->text, "A is LEFT's: not changed");
    EXPECT_GT(popup->statusLbl->color.r, popup->statusLbl->color.g);
    EXPECT_EQ(Stored(InputAction::SwipeUp), "J,W");
    EXPECT_EQ(Stored(InputAction::SwipeLeft), "Left,A");

    // A key the action has in its other slot moves: W in the first slot leaves W alone.
    popup->Listen(InputAction::SwipeUp, 0);
    Frames(1);
    Press("W", engine::KeyCode::W);
    EXPECT_EQ(Stored(InputAction::SwipeUp), "W");
    EXPECT_EQ(CellText(popup, InputAction::SwipeUp, 1), "-");

    // The gamepad column takes buttons, refused the same way.
    Tap(popup->Cell(InputAction::SwipeUp, 2));
    Press("start", engine::KeyCode::None, InputDevice::Gamepad);
    EXPECT_EQ(popup->statusLbl->text, "START is PAUSE's: not changed");
    Tap(popup->Cell(InputAction::SwipeUp, 2));
    Press("y", engine::KeyCode::None, InputDevice::Gamepad);
    EXPECT_EQ(Stored(InputAction::SwipeUp, InputDevice::Gamepad), "y");

    Tap(popup->defaultsButton);
    EXPECT_EQ(Stored(InputAction::SwipeUp), "Up,W");
    EXPECT_EQ(Stored(InputAction::SwipeUp, InputDevice::Gamepad), "dpup");
}

TEST_F(ControlsPopupTest, EscapeCancelsDeleteClearsAndTheMenusWaitWhileListening) {
    ControlsPopup* popup = Open();
    // Escape while listening cancels and leaves the popup open; the arrows are keys, not steps.
    popup->Listen(InputAction::SwipeDown, 1);
    Frames(1);
    Press("Escape", engine::KeyCode::Escape);
    EXPECT_EQ(screens->GetCurrentPopupName(), ControlsPopup::SCREEN_NAME);
    EXPECT_EQ(popup->statusLbl->text, "Not changed");
    EXPECT_EQ(Stored(InputAction::SwipeDown), "Down,S");

    const struct {
        InputAction action;
        int cell;
        const char* before;
        const char* after;
    } deletes[] = {
        {InputAction::SwipeDown, 1, "Down,S", "Down"}, // the second key goes
        {InputAction::SwipeDown, 0, "Down", "Down"},   // the last key stays
        {InputAction::Pause, 1, "P", "P"},             // an empty slot: nothing to clear
    };
    for (const auto& d : deletes) {
        SCOPED_TRACE(d.before);
        EXPECT_EQ(Stored(d.action), d.before);
        popup->Listen(d.action, d.cell);
        Frames(1);
        Press("Delete", engine::KeyCode::Delete);
        EXPECT_EQ(Stored(d.action), d.after);
    }
    EXPECT_EQ(popup->statusLbl->text, "Not changed");

    // Back may take Escape itself.
    popup->Listen(InputAction::Back, 1);
    Frames(1);
    const engine::UIButton* focused = MenuFocus::Instance()->Focused();
    Press("Escape", engine::KeyCode::Escape);
    EXPECT_EQ(screens->GetCurrentPopupName(), ControlsPopup::SCREEN_NAME);
    EXPECT_EQ(Stored(InputAction::Back), "Escape");
    popup->Listen(InputAction::SwipeRight, 1);
    Frames(1);
    Press("Down", engine::KeyCode::DownArrow);
    EXPECT_EQ(MenuFocus::Instance()->Focused(), focused);
    EXPECT_EQ(popup->statusLbl->text, "DOWN is ROLL's: not changed");
    EXPECT_EQ(Stored(InputAction::SwipeRight), "Right,D");
}

TEST_F(ControlsPopupTest, AGamepadThatGoesAwayPausesARunButNotTheMenus) {
    input().InjectGamepadConnection(true);
    Frames(1);
    input().InjectGamepadConnection(false);
    Frames(2);
    EXPECT_EQ(screens->GetTopScreenName(), "FrontUI");

    input().InjectGamepadConnection(true);
    Tap(Screen<MainScreen>("FrontUI")->endless);
    ASSERT_TRUE(Until([&] { return game->IsInRunningMode(); }, 10.0f));
    Seconds(0.5f);
    input().InjectGamepadConnection(false);
    Frames(2);
    EXPECT_EQ(screens->GetTopScreenName(), "PauseUI");
    EXPECT_TRUE(game->isPaused());
    // Plugged in and out again while paused: the pause screen stays.
    input().InjectGamepadConnection(true);
    Frames(1);
    input().InjectGamepadConnection(false);
    Frames(2);
    EXPECT_EQ(screens->GetTopScreenName(), "PauseUI");
    EXPECT_EQ(input().GamepadCount(), 0);
}

} // namespace
} // namespace lanebound::ui_test
