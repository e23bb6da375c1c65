// The controls popup "ControlsPopup", opened from the settings: every action (left, right, jump,
// roll, the helmet's double tap, pause, back) with its two keys and its gamepad button drawn as
// glyphs. Pressing a cell listens for the next key or button and binds it; a control another
// action holds is refused with a line saying who has it. Escape cancels listening for a key
// (except for Back, whose key it may be), Delete clears a key that is not the action's last.
// The bindings live in the settings store, where the desktop platform picks them up at once.
#pragma once

#include "ui/UIBaseScreen.h"

#include "engine/input/InputBindings.h"
#include "engine/render/Color.h"

#include <array>
#include <string>

namespace engine {
class UIButton;
class UILabel;
class UISprite;
} // namespace engine

namespace lanebound {

class ControlsPopup : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "ControlsPopup";
    static constexpr const char* KEY_GLYPH = "glyphKey";
    static constexpr const char* PAD_GLYPH = "glyphPad";
    // The cells of a row: two keys and one gamepad button.
    static constexpr int KEY_SLOTS = 2;
    static constexpr int CELLS = KEY_SLOTS + 1;
    // The actions on the screen, top to bottom (the fullscreen key is the window's own).
    static constexpr std::array<engine::InputAction, 7> ACTIONS{
        engine::InputAction::SwipeLeft, engine::InputAction::SwipeRight, engine::InputAction::SwipeUp,
        engine::InputAction::SwipeDown, engine::InputAction::DoubleTap,  engine::InputAction::Pause,
        engine::InputAction::Back};

    // What the player calls an action ("JUMP").
    static const char* ActionTitle(engine::InputAction action);
    // A control's name as its glyph shows it ("ESC", "SPACE", "A", "DPAD UP").
    static std::string GlyphText(engine::InputDevice device, const std::string& name);
    // The tint of a gamepad button's glyph (face buttons in their usual colours).
    static engine::Color PadColour(const std::string& name);
    // The in-run hint: each action with its keys ("JUMP UP/W").
    static std::string HintText(const engine::InputBindings& bindings);
    // A key or button is being listened for, or was taken this frame: the menus' own keys wait.
    static bool IsCapturing();

    void Awake() override;
    void Update() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    // Starts listening for the control of a cell (slot 0 and 1 keys, 2 the gamepad button).
    void Listen(engine::InputAction action, int cell);
    bool Listening() const { return _listening; }
    // Binds the control to the cell's action unless another action holds it; false when refused.
    bool Assign(engine::InputAction action, int cell, const std::string& control);
    // Every binding back to the defaults.
    void RestoreDefaults();
    void Refresh();
    // The row's cell button ("Rows/<action>/Key1", "Key2", "Pad"), or nullptr.
    engine::UIButton* Cell(engine::InputAction action, int cell) const;

    engine::UILabel* statusLbl = nullptr;
    engine::UIButton* defaultsButton = nullptr;
    engine::UIButton* closeButton = nullptr;

private:
    void SetStatus(const std::string& text, bool refusal);
    void StopListening();

    bool _listening = false;
    engine::InputAction _listenAction = engine::InputAction::Count;
    int _listenCell = 0;
    int _listenFrom = 0;
    inline static bool _capturing = false;
    inline static int _capturedFrame = -1;
};

} // namespace lanebound
