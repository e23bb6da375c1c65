// Listening, assigning and showing the bindings.
#include "ui/ControlsPopup.h"

#include "ui/UIScreenController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <utility>

namespace lanebound {

namespace {
using engine::InputAction;
using engine::InputBindings;
using engine::InputDevice;

// Indexed by cell number, so the order must match DeviceOf and SlotOf: 0 and 1 are keys, 2 is the
// gamepad button.
constexpr const char* CELL_NAMES[ControlsPopup::CELLS] = {"Key1", "Key2", "Pad"};
const engine::Color STATUS_COLOUR = engine::Color::FromBytes(0xC9, 0xD1, 0xDD);
const engine::Color REFUSAL_COLOUR = engine::Color::FromBytes(0xFF, 0x6B, 0x5B);
// Canvas width a glyph's text may take, and the widest font that fits a short name.
constexpr float GLYPH_TEXT_WIDTH = 160.0f;
// Refresh allows 0.7 of the font size per character. "ESC" would get about 76 and is held at 48,
// "DPAD LEFT" gets about 25, and names of 11 characters or more stop at 22.
constexpr float GLYPH_FONT_MAX = 48.0f;
constexpr float GLYPH_FONT_MIN = 22.0f;

InputDevice DeviceOf(int cell) { return cell < ControlsPopup::KEY_SLOTS ? InputDevice::Keyboard : InputDevice::Gamepad; }
// Slots count within one device, so cell 1 is keyboard slot 1 while cell 2 is gamepad slot 0.
int SlotOf(int cell) { return cell < ControlsPopup::KEY_SLOTS ? cell : 0; }

engine::SettingsStore* Store() { return engine::SettingsStore::Current(); }

// Read anew for each use, so edits start from what is saved and no copy here can go stale. With no
// store the default bindings stand in.
InputBindings Stored() {
    const engine::SettingsStore* store = Store();
    return store ? InputBindings::Load(*store) : InputBindings{};
}

std::string Upper(std::string text) {
    // The cast to unsigned char is required: toupper is undefined for a negative char other than
    // EOF.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

const char* ControlsPopup::ActionTitle(InputAction action) {
    switch (action) {
    case InputAction::SwipeLeft: return "LEFT";
    case InputAction::SwipeRight: return "RIGHT";
    case InputAction::SwipeUp: return "JUMP";
    case InputAction::SwipeDown: return "ROLL";
    case InputAction::DoubleTap: return "HELMET";
    case InputAction::Pause: return "PAUSE";
    case InputAction::Back: return "BACK";
    case InputAction::Fullscreen: return "FULLSCREEN";
    case InputAction::Count: break;
    }
    return "";
}

// Looks the name up in the table of its own device and falls back to upper case, so "escape"
// becomes "ESC" and "space" becomes "SPACE". Only the shown text changes; bindings keep the
// original name.
std::string ControlsPopup::GlyphText(InputDevice device, const std::string& name) {
    static const std::pair<const char*, const char*> KEYS[] = {
        {"escape", "ESC"}, {"return", "ENTER"}, {"backspace", "BKSP"}, {"left shift", "LSHIFT"},
        {"right shift", "RSHIFT"}, {"left ctrl", "LCTRL"}, {"right ctrl", "RCTRL"}, {"left alt", "LALT"},
        {"right alt", "RALT"}, {"page up", "PGUP"}, {"page down", "PGDN"}, {"delete", "DEL"}};
    static const std::pair<const char*, const char*> PADS[] = {
        {"dpup", "DPAD UP"}, {"dpdown", "DPAD DOWN"}, {"dpleft", "DPAD LEFT"}, {"dpright", "DPAD RIGHT"},
        {"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"leftstick", "L3"}, {"rightstick", "R3"},
        {"touchpad", "TOUCH"}, {"misc1", "MISC"}};
    using Names = std::span<const std::pair<const char*, const char*>>;
    for (const auto& [from, to] : device == InputDevice::Keyboard ? Names(KEYS) : Names(PADS))
        if (InputBindings::SameControl(name, from)) return to;
    return Upper(name);
}

engine::Color ControlsPopup::PadColour(const std::string& name) {
    if (InputBindings::SameControl(name, "a")) return engine::Color::FromBytes(0x2E, 0xB8, 0x4C);
    if (InputBindings::SameControl(name, "b")) return engine::Color::FromBytes(0xD8, 0x50, 0x3A);
    if (InputBindings::SameControl(name, "x")) return engine::Color::FromBytes(0x3A, 0x6F, 0xD8);
    if (InputBindings::SameControl(name, "y")) return engine::Color::FromBytes(0xB8, 0x90, 0x18);
    // Neutral grey for all other buttons, and for the empty name Refresh passes when no button is
    // bound.
    return engine::Color::FromBytes(0x5A, 0x62, 0x70);
}

// Joins an action's keys with a slash, so "up" and "w" read "UP/W"; an action without keys reads
// "-". Gamepad buttons are left out.
std::string ControlsPopup::HintText(const InputBindings& bindings) {
    const auto keys = [&](InputAction action) {
        std::string text;
        for (const std::string& name : InputBindings::Split(bindings.Of(action, InputDevice::Keyboard)))
            text += (text.empty() ? "" : "/") + GlyphText(InputDevice::Keyboard, name);
        return text.empty() ? std::string("-") : text;
    };
    return std::string("JUMP ") + keys(InputAction::SwipeUp) + "   ROLL " + keys(InputAction::SwipeDown) + "\nMOVE " +
           keys(InputAction::SwipeLeft) + "   " + keys(InputAction::SwipeRight) + "\nHELMET " + keys(InputAction::DoubleTap);
}

// True while listening and for the rest of the frame that took the press. If frame 500 took it,
// the answer is still true in 500 and false in 501, so a key that ends listening does not also
// drive a menu.
bool ControlsPopup::IsCapturing() { return _capturing || engine::Time::FrameCount() <= _capturedFrame; }

void ControlsPopup::Awake() {
    for (const InputAction action : ACTIONS) {
        // Action and cell are captured by value because the loop variables are gone by the time a
        // button is pressed.
        for (int cell = 0; cell < CELLS; ++cell) OnButtonClick(Cell(action, cell), [this, action, cell] { Listen(action, cell); });
    }
    OnButtonClick(defaultsButton, [this] { RestoreDefaults(); });
    OnButtonClick(closeButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->ClosePopup();
    });
}

void ControlsPopup::Show() {
    UIBaseScreen::Show();
    StopListening();
    SetStatus("Choose a key or button to change it", false);
    Refresh();
}

void ControlsPopup::Hide() {
    StopListening();
    UIBaseScreen::Hide();
}

void ControlsPopup::OnDestroy() {
    StopListening();
    // Both capture fields are static and outlive the popup, so they are reset here; otherwise
    // menus could go on waiting for a popup that no longer exists.
    _capturedFrame = -1;
    UIBaseScreen::OnDestroy();
}

engine::UIButton* ControlsPopup::Cell(InputAction action, int cell) const {
    if (cell < 0 || cell >= CELLS) return nullptr;
    const engine::Transform* at = transform().Find(std::string("Box/Rows/") + InputBindings::ActionName(action) + "/" + CELL_NAMES[cell]);
    return at ? at->gameObject().GetComponent<engine::UIButton>() : nullptr;
}

// Only records the target cell; Update takes the press. Choosing another cell while listening
// simply replaces the target.
void ControlsPopup::Listen(InputAction action, int cell) {
    _listening = true;
    _capturing = true;
    _listenAction = action;
    _listenCell = cell;
    // The press that chose the cell (Return, A) is not the new control.
    _listenFrom = engine::Time::FrameCount() + 1;
    const bool key = DeviceOf(cell) == InputDevice::Keyboard;
    SetStatus(std::string(key ? "Press a key for " : "Press a gamepad button for ") + ActionTitle(action) +
                  (key ? (action == InputAction::Back ? " (Delete clears)" : " (Esc cancels, Delete clears)") : " (a key cancels)"),
              false);
}

void ControlsPopup::StopListening() {
    _listening = false;
    _capturing = false;
}

// Takes the first press reported from the allowed frame on and ends listening whatever the
// outcome, so each attempt uses up one press. The captured frame is stored before StopListening
// clears the flag, which leaves no gap in IsCapturing.
void ControlsPopup::Update() {
    if (!_listening || engine::Time::FrameCount() < _listenFrom) return;
    const engine::Input* input = world().FindService<engine::Input>();
    if (!input || input->ControlsPressed().empty()) return;
    const engine::Input::ControlPress press = input->ControlsPressed().front();
    // This frame's keys belong to the popup: the menus must not act on them too.
    _capturedFrame = engine::Time::FrameCount();
    const InputAction action = _listenAction;
    const int cell = _listenCell;
    StopListening();
    const InputDevice device = DeviceOf(cell);
    // A press from the other device cancels; this is how a key gets out of listening for a gamepad
    // button.
    if (press.device != device) {
        SetStatus("Not changed", false);
        return;
    }
    if (device == InputDevice::Keyboard) {
        // Back is exempt so that Escape can be bound to it again; for Back, Escape goes on to
        // Assign.
        if (InputBindings::SameControl(press.name, "Escape") && action != InputAction::Back) {
            SetStatus("Not changed", false);
            return;
        }
        // Delete is handled as a command before Assign is reached, so it can't be bound by
        // pressing it here. An empty slot changes nothing, and the last key is refused so the
        // action stays reachable from the keyboard.
        if (InputBindings::SameControl(press.name, "Delete")) {
            InputBindings bindings = Stored();
            std::vector<std::string> names = InputBindings::Split(bindings.Of(action, device));
            const auto slot = static_cast<std::size_t>(SlotOf(cell));
            if (slot >= names.size()) {
                SetStatus("Not changed", false);
            } else if (names.size() == 1) {
                SetStatus(std::string(ActionTitle(action)) + " needs a key", true);
            } else {
                // Later names move up: clearing the first of "up" and "w" leaves "w" in the first
                // cell, and the status line names the key now in front.
                names.erase(names.begin() + static_cast<std::ptrdiff_t>(slot));
                bindings.Of(action, device) = InputBindings::Join(names);
                if (engine::SettingsStore* store = Store()) bindings.Save(*store);
                SetStatus(std::string(ActionTitle(action)) + ": " + GlyphText(device, names.front()), false);
            }
            Refresh();
            return;
        }
    }
    Assign(action, cell, press.name);
}

// Refuses a control that a different action holds and leaves the store untouched. A control this
// action already holds passes, which lets it move between the two key cells.
bool ControlsPopup::Assign(InputAction action, int cell, const std::string& control) {
    const InputDevice device = DeviceOf(cell);
    InputBindings bindings = Stored();
    const InputAction holder = bindings.Holder(device, control);
    if (holder != InputAction::Count && holder != action) {
        SetStatus(GlyphText(device, control) + " is " + ActionTitle(holder) + "'s: not changed", true);
        engine::Log::Info(std::string("Controls: ") + control + " for " + InputBindings::ActionName(action) +
                          " refused, " + InputBindings::ActionName(holder) + " has it");
        return false;
    }
    std::vector<std::string> names = InputBindings::Split(bindings.Of(action, device));
    const auto slot = static_cast<std::size_t>(SlotOf(cell));
    if (slot < names.size()) {
        names[slot] = control;
    } else {
        // The slot is past the end of the list, so the control takes the next free place: choosing
        // the second cell of an action with no keys fills the first.
        names.push_back(control);
    }
    // The control once only: another slot of this action that had it gives it up.
    for (std::size_t i = names.size(); i-- > 0;) {
        // The slot just written is the one to keep, capped because an append may have landed
        // lower. With A and D bound, putting D in slot 0 gives D, D and the second is erased;
        // putting A in slot 1 gives A, A and the first is erased. Walking downwards keeps the
        // indexes still to be visited valid.
        const std::size_t kept = std::min(slot, names.size() - 1);
        if (i != kept && InputBindings::SameControl(names[i], control)) names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
    }
    bindings.Of(action, device) = InputBindings::Join(names);
    if (engine::SettingsStore* store = Store()) bindings.Save(*store);
    SetStatus(std::string(ActionTitle(action)) + ": " + GlyphText(device, control), false);
    Refresh();
    return true;
}

void ControlsPopup::RestoreDefaults() {
    StopListening();
    // A default-constructed InputBindings holds the defaults, so saving one overwrites every
    // custom binding.
    if (engine::SettingsStore* store = Store()) InputBindings{}.Save(*store);
    SetStatus("Every control is back to its default", false);
    Refresh();
}

void ControlsPopup::SetStatus(const std::string& text, bool refusal) {
    if (!statusLbl) return;
    statusLbl->text = text;
    statusLbl->color = refusal ? REFUSAL_COLOUR : STATUS_COLOUR;
}

// Redraws all cells from the stored bindings, so call it after each save. A missing cell, label or
// glyph is skipped, and an unbound slot shows "-".
void ControlsPopup::Refresh() {
    const InputBindings bindings = Stored();
    for (const InputAction action : ACTIONS) {
        for (int cell = 0; cell < CELLS; ++cell) {
            engine::UIButton* button = Cell(action, cell);
            if (!button) continue;
            const InputDevice device = DeviceOf(cell);
            const std::vector<std::string> names = InputBindings::Split(bindings.Of(action, device));
            const auto slot = static_cast<std::size_t>(SlotOf(cell));
            const std::string name = slot < names.size() ? names[slot] : "";
            const std::string text = name.empty() ? "-" : GlyphText(device, name);
            const engine::Transform* labelAt = button->transform().Find("Label");
            if (auto* label = labelAt ? labelAt->gameObject().GetComponent<engine::UILabel>() : nullptr) {
                label->text = text;
                // Long names shrink to stay on their glyph.
                label->fontSize = std::clamp(GLYPH_TEXT_WIDTH / (0.7f * static_cast<float>(std::max<std::size_t>(text.size(), 1))),
                                             GLYPH_FONT_MIN, GLYPH_FONT_MAX);
            }
            if (device == InputDevice::Gamepad) {
                if (auto* glyph = button->gameObject().GetComponent<engine::UISprite>()) glyph->color = PadColour(name);
            }
        }
    }
}

} // namespace lanebound
