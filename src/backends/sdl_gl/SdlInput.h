// SDL events into engine input: the left mouse button and real fingers become touches (the
// mouse is finger 0, real fingers 1 and up), keys become engine keys, bound keys and gamepad
// buttons become synthetic gestures or the pause and back keys (P and Escape reach the engine only
// through the Pause and Back bindings), and every press is reported by name for a controls screen.
// Gamepads come and go while the game runs (SDL's game-controller database names their buttons).
// Positions are converted from window coordinates to the game viewport's pixels, origin at the
// bottom-left. While a text field wants typing, SDL's composed text reaches the engine and the
// keys play no gestures.
#pragma once

#include "backends/sdl_gl/DesktopOptions.h"
#include "backends/sdl_gl/KeyGestures.h"
#include "backends/sdl_gl/SdlWindow.h"
#include "engine/input/KeyCode.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class Input;
}

namespace engine::desktop {

class SdlInput {
public:
    static constexpr int MOUSE_FINGER = 0;
    // Stick travel (of full range) that counts as a push, and the travel it must fall back under.
    static constexpr float STICK_PUSH = 0.6f;
    static constexpr float STICK_RELEASE = 0.3f;

    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Reads the key names of the bindings; unknown names are logged and skipped, and a key another
    // action holds is refused (logged).
    void SetBindings(const std::array<std::string, DESKTOP_ACTION_COUNT>& bindings);
    // The same for the gamepad's button names.
    void SetPadBindings(const std::array<std::string, DESKTOP_ACTION_COUNT>& bindings);
    // Where window coordinates land: the window's size in screen coordinates, its drawable size
    // and the game viewport inside it.
    void SetGeometry(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, const Viewport& viewport);

    // Handles one event; false when it was not an input event.
    bool Handle(const SDL_Event& event, Input& input);
    // Once per frame, before the events: SDL's text entry is on while a text field wants typing.
    void FollowTextEntry(const Input& input);
    // Once per frame, after the events: plays the synthetic gestures.
    void EndEvents(Input& input) { _gestures.Feed(input); }
    // The fullscreen key went down since the last call.
    bool TakeFullscreenRequest();

    // The action a key (SDL key code) is bound to, or Count.
    DesktopAction ActionOf(std::int32_t sdlKey) const;
    // The action a gamepad button (SDL_GameControllerButton) is bound to, or Count.
    DesktopAction PadActionOf(int button) const;
    // Gamepads open now.
    std::size_t ControllerCount() const { return _controllers.size(); }
    KeyGestures& Gestures() { return _gestures; }

    // Window coordinates (points) to viewport pixels, origin bottom-left.
    glm::vec2 ToScreen(float windowX, float windowY) const;

private:
    void Act(DesktopAction action, Input& input);
    void CloseControllers();
    void OpenController(int deviceIndex, Input& input);
    void CloseController(std::int32_t instanceId, Input& input);
    int FingerSlot(std::int64_t sdlFinger, bool create);

    KeyGestures _gestures;
    std::map<std::int32_t, DesktopAction> _keys;
    std::map<int, DesktopAction> _pads;
    bool _fullscreenRequest = false;
    // SDL starts with its text entry on; the first frame turns it off unless a field wants it.
    bool _textEntry = true;
    bool _mouseDown = false;
    std::map<std::int64_t, int> _fingers; // SDL finger id -> engine finger id
    std::vector<_SDL_GameController*> _controllers;
    std::array<bool, 4> _stickPushed{};   // left, right, up, down
    float _scaleX = 1.0f, _scaleY = 1.0f;
    int _drawableHeight = 960;
    int _windowWidth = 540;
    int _windowHeight = 960;
    Viewport _viewport{0, 0, 540, 960};
};

} // namespace engine::desktop
