// Event translation: mouse and fingers, keys, gamepads.
#include "backends/sdl_gl/SdlInput.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace engine::desktop {

namespace {

// Turns SDL events into calls on the engine's Input. SetBindings and SetPadBindings build the
// code-to-action tables through Resolve, and SetGeometry stores the scales that ToScreen applies
// to pointer positions. Handle then sorts each event: pointers become touches or mouse buttons,
// keys and gamepad buttons are reported by name and looked up in the tables, and stick movement is
// turned into single pushes. Bound actions and stick pushes meet in Act, which taps a key, notes a
// fullscreen request or queues a gesture for EndEvents to play.
KeyCode ToKeyCode(SDL_Keycode key) {
    // Relies on letters being consecutive in both enumerations: SDLK_c is 2 past SDLK_a and so
    // becomes KeyCode::A + 2. The digits and F1 to F12 below depend on the same.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    // The system back key counts as Escape, and so Handle withholds it like Escape unless a
    // binding to Back brings it in.
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_MENU: return KeyCode::Menu;
    case SDLK_AC_HOME: return KeyCode::AppHome;
    // A key without an engine code is not injected, but Handle still reports its name and runs the
    // action bound to it.
    default: return KeyCode::None;
    }
}

// Engine mouse buttons: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
int ToMouseButton(Uint8 button) {
    // SDL numbers the middle button before the right one, so subtracting one would swap them.
    // Unlisted buttons give -1, for which Handle updates the position only.
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

// Press and release go in together, so the key cannot stay held; Handle needs no matching release
// from the gamepad.
void Tap(Input& input, KeyCode key) {
    input.InjectKey(key, true);
    input.InjectKey(key, false);
}

} // namespace

SdlInput::~SdlInput() { CloseControllers(); }

void SdlInput::CloseControllers() {
    for (SDL_GameController* c : _controllers) SDL_GameControllerClose(c);
    // Emptied after closing, so a second call would not close the same handles again.
    _controllers.clear();
}

namespace {
// Each action's names as codes (unknown names logged and skipped); a code bound to two actions
// stays with the one it belongs to by default (or, for a code no action has by default, with the
// first action naming it): a binding never takes another action's control away.
template <typename Code, typename ToCode>
std::map<Code, DesktopAction> Resolve(const std::array<std::string, DESKTOP_ACTION_COUNT>& bindings,
                                      const std::array<std::string, DESKTOP_ACTION_COUNT>& defaults, InputDevice device,
                                      ToCode toCode, Code unknown) {
    // Keeps the written name beside each code for the refusal message below. An empty settings key
    // silences the warning, which the lookup of the defaults uses, as it runs again for each code
    // checked.
    const auto codesOf = [&](const std::string& binding, const std::string& settingsKey) {
        std::vector<std::pair<Code, std::string>> codes;
        for (const std::string& name : InputBindings::Split(binding)) {
            const Code code = toCode(name);
            if (code == unknown) {
                if (!settingsKey.empty()) Log::Warning("desktop: unknown control name '" + name + "' in " + settingsKey);
                continue;
            }
            codes.emplace_back(code, name);
        }
        return codes;
    };
    const auto isDefault = [&](std::size_t action, Code code) {
        for (const auto& [own, name] : codesOf(defaults[action], {}))
            if (own == code) return true;
        return false;
    };
    std::vector<std::vector<std::pair<Code, std::string>>> wanted;
    for (std::size_t i = 0; i < bindings.size(); ++i)
        wanted.push_back(codesOf(bindings[i], InputBindings::SettingsKey(static_cast<DesktopAction>(i), device)));
    std::map<Code, DesktopAction> resolved;
    // The first pass places codes with their default owners and the second places the rest, so
    // enumeration order cannot take a default away. If an earlier action is bound to a later
    // action's default key, the later one keeps it as long as its own binding still names it; once
    // rebound elsewhere, the key is free for the earlier action.
    for (const bool defaultCodes : {true, false}) {
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const auto action = static_cast<DesktopAction>(i);
            for (const auto& [code, name] : wanted[i]) {
                if (isDefault(i, code) != defaultCodes) continue;
                // emplace leaves an existing entry alone, so the first claim wins. A name listed
                // twice for the same action passes without a warning.
                const auto [at, added] = resolved.emplace(code, action);
                if (added || at->second == action) continue;
                Log::Warning("desktop: control '" + name + "' in " + InputBindings::SettingsKey(action, device) +
                             " is refused: " + InputBindings::SettingsKey(at->second, device) + " has it");
            }
        }
    }
    return resolved;
}
} // namespace

void SdlInput::SetBindings(const std::array<std::string, DESKTOP_ACTION_COUNT>& bindings) {
    // A default-constructed InputBindings supplies the defaults to compare with. The whole table
    // is replaced, so keys dropped from the settings stop acting at once.
    _keys = Resolve<std::int32_t>(bindings, InputBindings().keys, InputDevice::Keyboard,
                                  [](const std::string& name) { return SDL_GetKeyFromName(name.c_str()); },
                                  static_cast<std::int32_t>(SDLK_UNKNOWN));
}

void SdlInput::SetPadBindings(const std::array<std::string, DESKTOP_ACTION_COUNT>& bindings) {
    _pads = Resolve<int>(bindings, InputBindings().pads, InputDevice::Gamepad,
                         [](const std::string& name) { return static_cast<int>(SDL_GameControllerGetButtonFromString(name.c_str())); },
                         static_cast<int>(SDL_CONTROLLER_BUTTON_INVALID));
}

void SdlInput::SetGeometry(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                           const Viewport& viewport) {
    // A 540-point window with a 1080-pixel drawable gives 2. A window size of zero falls back to 1
    // instead of dividing by zero.
    _scaleX = windowWidth > 0 ? static_cast<float>(drawableWidth) / windowWidth : 1.0f;
    _scaleY = windowHeight > 0 ? static_cast<float>(drawableHeight) / windowHeight : 1.0f;
    _drawableHeight = drawableHeight;
    _windowWidth = windowWidth;
    _windowHeight = windowHeight;
    _viewport = viewport;
}

// Scales to drawable pixels, flips y, then subtracts the viewport's corner. With scale 2, a
// drawable 1920 high and a viewport at (100, 0), the point (270, 240) becomes (540 - 100, 1920 -
// 480) = (440, 1440). Nothing is clamped, so points in the borders come out negative or beyond the
// viewport's size.
glm::vec2 SdlInput::ToScreen(float windowX, float windowY) const {
    const float px = windowX * _scaleX;
    const float pyFromBottom = static_cast<float>(_drawableHeight) - windowY * _scaleY;
    return {px - static_cast<float>(_viewport.x), pyFromBottom - static_cast<float>(_viewport.y)};
}

// Count stands for "not bound"; Act ignores it, so callers can pass the result on unchecked.
DesktopAction SdlInput::ActionOf(std::int32_t sdlKey) const {
    auto it = _keys.find(sdlKey);
    return it == _keys.end() ? DesktopAction::Count : it->second;
}

DesktopAction SdlInput::PadActionOf(int button) const {
    auto it = _pads.find(button);
    return it == _pads.end() ? DesktopAction::Count : it->second;
}

void SdlInput::OpenController(int deviceIndex, Input& input) {
    // SDL reports the gamepads present at start as added too; one may already be open.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL counts how often a controller is opened, so a second open of the same one would need a
    // second close and would announce the gamepad twice.
    if (SDL_GameController* open = SDL_GameControllerFromInstanceID(id);
        open && std::find(_controllers.begin(), _controllers.end(), open) != _controllers.end())
        return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("desktop: a gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    _controllers.push_back(c);
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("desktop: gamepad connected: ") + (name ? name : "unnamed"));
    input.InjectGamepadConnection(true);
}

void SdlInput::CloseController(std::int32_t instanceId, Input& input) {
    SDL_GameController* gone = SDL_GameControllerFromInstanceID(instanceId);
    // Removals of controllers not opened here are ignored, which keeps connection and
    // disconnection reports in pairs.
    if (!gone || std::find(_controllers.begin(), _controllers.end(), gone) == _controllers.end()) return;
    // The name belongs to the open controller, so it is read and logged before the close.
    const char* name = SDL_GameControllerName(gone);
    Log::Info(std::string("desktop: gamepad disconnected: ") + (name ? name : "unnamed"));
    std::erase(_controllers, gone);
    SDL_GameControllerClose(gone);
    input.InjectGamepadConnection(false);
}

void SdlInput::FollowTextEntry(const Input& input) {
    // Calls SDL only on a change. Since _textEntry starts as true, the first call without a text
    // field switches the entry off.
    if (input.TextInputWanted() == _textEntry) return;
    _textEntry = input.TextInputWanted();
    if (_textEntry) SDL_StartTextInput();
    else SDL_StopTextInput();
}

// Reading clears the request, so several presses between two calls count as one.
bool SdlInput::TakeFullscreenRequest() {
    const bool requested = _fullscreenRequest;
    _fullscreenRequest = false;
    return requested;
}

// Pause and Back arrive at the engine as P and Escape whatever control was used, which is why
// Handle filters the physical P and Escape keys out.
void SdlInput::Act(DesktopAction action, Input& input) {
    switch (action) {
    case DesktopAction::Pause: Tap(input, KeyCode::P); break;
    case DesktopAction::Back: Tap(input, KeyCode::Escape); break;
    case DesktopAction::Fullscreen: _fullscreenRequest = true; break;
    case DesktopAction::Count: break;
    default: _gestures.Push(action); break;
    }
}

// Gives a finger the lowest free id from 1 up, leaving 0 to the mouse. With fingers 1 and 2 down,
// lifting 1 and touching again gives 1 once more, while 2 keeps its id. Without create, an unknown
// finger yields -1.
int SdlInput::FingerSlot(std::int64_t sdlFinger, bool create) {
    auto it = _fingers.find(sdlFinger);
    if (it != _fingers.end()) return it->second;
    if (!create) return -1;
    int id = 1;
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
    _fingers[sdlFinger] = id;
    return id;
}

// Returns true for input events even when they are deliberately dropped, such as key repeats or
// mouse events made from touches.
bool SdlInput::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        if (down && event.key.repeat) return true; // one press, one gesture
        const KeyCode key = ToKeyCode(event.key.keysym.sym);
        // P and Escape are the game's pause and back keys: they come from whichever keys are
        // bound to Pause and Back, so a rebound key no longer pauses or goes back.
        if (key != KeyCode::None && key != KeyCode::P && key != KeyCode::Escape) input.InjectKey(key, down);
        // Releases end here: names and actions go with the press alone.
        if (!down) return true;
        // Reported before the action runs and without regard to bindings or text entry, so a key
        // bound to nothing can still be picked up by name.
        input.InjectControlPress(InputDevice::Keyboard, SDL_GetKeyName(event.key.keysym.sym));
        // While a text field takes the typing, letters and Space are text, not gestures; only the
        // back key still acts (it closes the field).
        const DesktopAction action = ActionOf(event.key.keysym.sym);
        // Only the action is held back during typing; the key injected above still goes through,
        // so Backspace and the arrows reach the engine.
        if (!input.TextInputWanted() || action == DesktopAction::Back) Act(action, input);
        return true;
    }
    case SDL_TEXTINPUT:
        if (input.TextInputWanted()) input.InjectText(event.text.text);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also makes mouse events out of touches. The finger events below already cover those,
        // so letting them through would give two touches for one finger.
        if (event.button.which == SDL_TOUCH_MOUSEID) return true;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const glm::vec2 at = ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        input.InjectMousePosition(at);
        const int button = ToMouseButton(event.button.button);
        // The left button is the finger of a phone: the game and the widget kit see a touch.
        // Reporting it as a mouse button too would press every widget twice.
        if (button == 0) {
            // A press while already down, or a release without a press, is dropped, so each Began
            // for the mouse finger is followed by one Ended before the next.
            if (down == _mouseDown) return true;
            _mouseDown = down;
            input.InjectTouch(MOUSE_FINGER, down ? TouchPhase::Began : TouchPhase::Ended, at);
        } else if (button > 0) {
            input.InjectMouseButton(button, down);
        }
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
        const glm::vec2 at = ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        input.InjectMousePosition(at);
        // Without the button held, movement changes the pointer position only; a Moved touch needs
        // a Began before it.
        if (_mouseDown) input.InjectTouch(MOUSE_FINGER, TouchPhase::Moved, at);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Normalised to the window, and possibly a little outside 0..1 at the edges.
        const float wx = event.tfinger.x * static_cast<float>(_windowWidth);
        const float wy = event.tfinger.y * static_cast<float>(_windowHeight);
        // Touches take the same route as the mouse once they are in window coordinates: x 0.5 in a
        // 540-wide window is 270, which ToScreen then scales.
        const glm::vec2 at = ToScreen(wx, wy);
        const bool began = event.type == SDL_FINGERDOWN;
        // Only a finger going down may claim an id, so a motion or lift whose start was not seen
        // is ignored.
        const int id = FingerSlot(event.tfinger.fingerId, began);
        if (id < 0) return true;
        if (event.type == SDL_FINGERUP) {
            input.InjectTouch(id, TouchPhase::Ended, at);
            // Freed after the Ended touch is sent, as the id may go to the next finger from here
            // on.
            _fingers.erase(event.tfinger.fingerId);
        } else {
            input.InjectTouch(id, began ? TouchPhase::Began : TouchPhase::Moved, at);
        }
        return true;
    }
    // SDL puts a device index in an added event but an instance id in a removed one, so the two
    // values are not interchangeable.
    case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which, input); return true;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which, input); return true;
    case SDL_CONTROLLERBUTTONDOWN: {
        const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
        // The d-pad and A are the menus' arrow keys and Return whatever they are bound to.
        switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Tap(input, KeyCode::LeftArrow); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Tap(input, KeyCode::RightArrow); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: Tap(input, KeyCode::UpArrow); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Tap(input, KeyCode::DownArrow); break;
        case SDL_CONTROLLER_BUTTON_A: Tap(input, KeyCode::Return); break;
        default: break;
        }
        // SDL returns null for a button it has no name for; such a press is not reported, but its
        // binding still acts.
        if (const char* name = SDL_GameControllerGetStringForButton(button)) input.InjectControlPress(InputDevice::Gamepad, name);
        Act(PadActionOf(button), input);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const bool horizontal = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
        // The right stick and the triggers are taken as input but have no effect.
        if (!horizontal && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
        // The lowest raw value, -32768, lands just past -1, which does not matter because the
        // result is only compared with thresholds.
        const float value = static_cast<float>(event.caxis.value) / 32767.0f;
        // Slots: left, right, up, down. Stick y grows downwards.
        const int negative = horizontal ? 0 : 2;
        const int positive = horizontal ? 1 : 3;
        const DesktopAction actions[4] = {DesktopAction::SwipeLeft, DesktopAction::SwipeRight, DesktopAction::SwipeUp,
                                          DesktopAction::SwipeDown};
        // Acts once per push: the flag blocks further events of the same push until the stick
        // returns. Each direction has its own flag, so swinging from left straight to right still
        // triggers the right.
        const auto push = [&](int slot, bool beyond) {
            const std::size_t i = static_cast<std::size_t>(slot);
            if (beyond && !_stickPushed[i]) {
                _stickPushed[i] = true;
                Act(actions[slot], input);
            }
        };
        push(negative, value < -STICK_PUSH);
        push(positive, value > STICK_PUSH);
        // The gap between the thresholds stops a trembling stick from repeating: 0.7 acts, falling
        // to 0.5 and rising to 0.7 does nothing, and only a drop below 0.3 readies both directions
        // of this axis again.
        if (std::abs(value) < STICK_RELEASE) {
            _stickPushed[static_cast<std::size_t>(negative)] = false;
            _stickPushed[static_cast<std::size_t>(positive)] = false;
        }
        return true;
    }
    // Gamepad button releases also end up here, as presses are handled as complete taps or
    // gestures.
    default: return false;
    }
}

} // namespace engine::desktop
