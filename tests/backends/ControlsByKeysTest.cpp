// The shipped game in a window, driven by key presses alone as SDL delivers them: the settings'
// controls popup rebinds jump to W only, a run then jumps on W and not on Up, and the popup puts
// Up back. A gamepad plugged in and pulled out during a run pauses it.
#include "ShippedGameWindow.h"

#include "game/Game.h"
#include "player/Character.h"
#include "track/Track.h"
#include "ui/ControlsPopup.h"
#include "ui/MenuFocus.h"
#include "ui/UIScreenController.h"

#include "engine/input/InputBindings.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

#include <SDL.h>

#include <cmath>
#include <functional>

namespace {

using engine::InputAction;
using lanebound::UIScreenController;

// Drives the game through SDL's event queue rather than by calling its screens, so a press travels
// the same way as a player's. The helpers build on each other: Press feeds one key and runs
// frames, PressWithKeys steers the menu focus with it, and Named looks a button up on whatever
// Front reports.
class ControlsByKeysTest : public testing_support::ShippedGameWindow {
protected:
    // Down and up go out in separate frames, so the game sees the key held for one frame; with the
    // two closing frames a press costs four. Only the keycode is set, the scancode stays zero.
    void Press(SDL_Keycode key) {
        for (const Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            e.key.windowID = SDL_GetWindowID(platform->Window().Handle());
            SDL_PushEvent(&e);
            Frames(1);
        }
        Frames(2);
    }
    // Checks before each frame and once more at the end, so `done` can run twice after it has
    // become true and must have no side effects.
    bool Until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Frames(1);
        return done();
    }
    static UIScreenController* screens() { return UIScreenController::Instance(); }
    static std::string Front() {
        return screens()->IsPopupQueueEmpty() ? screens()->GetTopScreenName() : screens()->GetCurrentPopupName();
    }
    static glm::vec2 Centre(const engine::UIButton* b) { return b->Widget()->CanvasRect().Center(); }
    // Arrow presses towards the button until the focus is on it, then Return.
    bool PressWithKeys(const engine::UIButton* target) {
        lanebound::MenuFocus* focus = lanebound::MenuFocus::Instance();
        for (int press = 0; press < 24 && focus->Focused() != target; ++press) {
            const engine::UIButton* at = focus->Focused();
            // With nothing focused yet, the made-up offset points down, so the first press is
            // Down.
            const glm::vec2 d = at ? Centre(target) - Centre(at) : glm::vec2(0.0f, -1.0f);
            // The axis with the longer way goes first. An offset of (30, -200) presses Down, and
            // Right only if Down left the focus where it was; a tie goes vertical.
            const bool across = std::abs(d.x) > std::abs(d.y);
            const SDL_Keycode towards[2] = {d.x > 0 ? SDLK_RIGHT : SDLK_LEFT, d.y > 0 ? SDLK_UP : SDLK_DOWN};
            Press(towards[across ? 0 : 1]);
            if (focus->Focused() == at) Press(towards[across ? 1 : 0]);
        }
        // After 24 rounds without reaching the target, Return is not pressed, since it would
        // activate some other button.
        if (focus->Focused() != target) return false;
        Press(SDLK_RETURN);
        Frames(3);
        return true;
    }
    // The path is relative to the screen or popup in front at the time of the call; a missing
    // screen, path or button component gives null.
    engine::UIButton* Named(const std::string& path) const {
        lanebound::UIBaseScreen* front = screens()->GetScreenFromCache(Front());
        const engine::Transform* at = front ? front->transform().Find(path) : nullptr;
        return at ? at->gameObject().GetComponent<engine::UIButton>() : nullptr;
    }
    // Reads the stored setting, not the popup's label, so it shows that a rebind reached the
    // settings store.
    std::string Jump() {
        return world().Get<engine::SettingsStore>().GetString(engine::InputBindings::SettingsKey(InputAction::SwipeUp, engine::InputDevice::Keyboard));
    }
    // Settings, then its controls popup, from the bare main menu.
    lanebound::ControlsPopup* OpenControls() {
        // EXPECT, because ASSERT needs a function returning void; callers get null if the cached
        // screen is not a ControlsPopup.
        EXPECT_TRUE(PressWithKeys(screens()->GetScreenFromCache("FrontUI")->transform().Find("Footer/Settings")->gameObject().GetComponent<engine::UIButton>()));
        EXPECT_EQ(Front(), "SettingsPopup");
        EXPECT_TRUE(PressWithKeys(Named("Box/ControlsButton")));
        EXPECT_EQ(Front(), lanebound::ControlsPopup::SCREEN_NAME);
        return dynamic_cast<lanebound::ControlsPopup*>(screens()->GetScreenFromCache(lanebound::ControlsPopup::SCREEN_NAME));
    }
    void CloseToMenu() {
        for (int i = 0; i < 3 && Front() != "FrontUI"; ++i) Press(SDLK_ESCAPE);
        EXPECT_EQ(Front(), "FrontUI");
    }
    // Whether the key makes the runner leave the ground within half a second.
    bool Jumps(SDL_Keycode key) {
        lanebound::Character* runner = lanebound::Character::Instance();
        // Waits up to 120 frames, two seconds, for an earlier jump to end, which would otherwise
        // count as this key's. The result is not checked: after a timeout the key is pressed all
        // the same.
        Until([&] { return runner->IsGrounded.Get() && !runner->IsJumping(); }, 120);
        Press(key);
        return Until([&] { return runner->IsJumping(); }, 30);
    }
};

TEST_F(ControlsByKeysTest, JumpRebindsToWAndBackWithKeysAndARunJumpsOnTheNewKey) {
    // The controller may not exist in the first frames, hence the null check before Front uses it.
    ASSERT_TRUE(Until([] { return screens() && Front() == "FrontUI"; }, 600));
    Frames(10);
    lanebound::ControlsPopup* controls = OpenControls();
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(PressWithKeys(controls->Cell(InputAction::SwipeUp, 0)));
    ASSERT_TRUE(controls->Listening());
    Press(SDLK_w);
    // "W" alone means the new key replaced Up instead of joining it.
    EXPECT_EQ(Jump(), "W");
    EXPECT_EQ(controls->statusLbl->text, "JUMP: W");
    CloseToMenu();

    lanebound::Track::Instance()->tutorial = false;
    ASSERT_TRUE(PressWithKeys(Named("PlayButton")));
    ASSERT_TRUE(Until([] { return lanebound::Game::Instance()->IsInRunningMode(); }, 600));
    Frames(60);
    // Up is tried first, and W's jump right after shows that the runner was able to jump, so Up's
    // failure comes from the binding.
    EXPECT_FALSE(Jumps(SDLK_UP));
    EXPECT_TRUE(Jumps(SDLK_w));
    Press(SDLK_p);
    ASSERT_EQ(Front(), "PauseUI");
    ASSERT_TRUE(PressWithKeys(Named("MenuButton")));
    ASSERT_TRUE(Until([] { return Front() == "FrontUI"; }, 120));

    controls = OpenControls();
    ASSERT_TRUE(PressWithKeys(controls->Cell(InputAction::SwipeUp, 0)));
    // Up replaces W in the first cell, then W goes into the second, which gives "Up,W" in cell
    // order.
    Press(SDLK_UP);
    ASSERT_TRUE(PressWithKeys(controls->Cell(InputAction::SwipeUp, 1)));
    Press(SDLK_w);
    EXPECT_EQ(Jump(), "Up,W");
    CloseToMenu();
}

// A virtual gamepad (SDL's own) plugged in during a run is opened; pulling it out pauses the run.
TEST_F(ControlsByKeysTest, AGamepadPulledOutDuringARunPausesIt) {
    ASSERT_TRUE(Until([] { return screens() && Front() == "FrontUI"; }, 600));
    lanebound::Track::Instance()->tutorial = false;
    ASSERT_TRUE(PressWithKeys(Named("PlayButton")));
    ASSERT_TRUE(Until([] { return lanebound::Game::Instance()->IsInRunningMode(); }, 600));
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    // A negative index means SDL could not attach the device, so the test skips rather than fails.
    if (device < 0) GTEST_SKIP() << "no virtual gamepads here: " << SDL_GetError();
    auto& translator = platform->InputTranslator();
    ASSERT_TRUE(Until([&] { return translator.ControllerCount() == 1; }, 30)) << "the virtual gamepad was not opened";
    // Half a second of undisturbed running shows that plugging in does not pause, so the later
    // pause comes from the removal.
    Frames(30);
    EXPECT_EQ(Front(), "IngameUI");
    SDL_JoystickDetachVirtual(device);
    ASSERT_TRUE(Until([&] { return translator.ControllerCount() == 0; }, 30));
    Frames(2);
    EXPECT_EQ(Front(), "PauseUI");
    EXPECT_TRUE(lanebound::Game::Instance()->isPaused());
}

} // namespace
