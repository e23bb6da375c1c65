// The input service: touches, keys, mouse buttons and the screen's size, as fixed for the whole
// frame. Platform backends and tests inject events at any time; they are queued and applied
// in the Input phase at the start of the next frame.
#pragma once

#include "engine/app/FramePhase.h"
#include "engine/input/InputBindings.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchScript.h"
#include "engine/scene/World.h"

#include <glm/vec2.hpp>

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace engine {

class Engine;

class Input : public WorldService, public FrameListener {
public:
    static constexpr int MOUSE_BUTTONS = 5;

    explicit Input(Engine& engine);
    ~Input() override;

    // Touches of this frame, in the order the fingers went down.
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // The i-th touch; an index out of range gives a touch with fingerId -1.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return _touches; }

    // The key went down this frame / is held / went up this frame.
    bool GetKeyDown(KeyCode key) const { return Flag(_keysDown, key); }
    bool GetKey(KeyCode key) const { return Flag(_keysHeld, key); }
    bool GetKeyUp(KeyCode key) const { return Flag(_keysUp, key); }
    // The same for mouse buttons 0 (left), 1 (right), 2 (middle), 3, 4.
    bool GetMouseButtonDown(int button) const { return Button(_buttonsDown, button); }
    bool GetMouseButton(int button) const { return Button(_buttonsHeld, button); }
    bool GetMouseButtonUp(int button) const { return Button(_buttonsUp, button); }
    // Pixels, origin at the bottom-left.
    glm::vec2 MousePosition() const { return _mousePosition; }

    // The screen service's size when the world has one (it is the one source of truth), else our own.
    int ScreenWidth() const;
    int ScreenHeight() const;
    float Dpi() const;
    // The platform reports the drawable size and density (applied at once).
    void SetScreen(int width, int height, float dpi);

    // Queues a touch event for the next frame. Began adds a finger; Moved, Ended and Canceled
    // act on a finger that is down (others are ignored); Stationary is implied and ignored.
    void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    void InjectKey(KeyCode key, bool down);
    void InjectMouseButton(int button, bool down);
    void InjectMousePosition(glm::vec2 position);
    // A key or gamepad button went down, by the name the platform gives it (the names bindings
    // store); a controls screen reads them to learn a new binding. Seen from the next frame on.
    void InjectControlPress(InputDevice device, std::string name);
    // Text the player typed (UTF-8, as the platform composed it from the keys); seen the next frame.
    void InjectText(std::string utf8);
    // The text typed this frame.
    const std::string& TextTyped() const { return _typed; }
    // A text field wants typed text: the platform turns its text entry on (an on-screen keyboard
    // where there is one) and keeps the keys' gestures and bindings out of the way meanwhile.
    void SetTextInputWanted(bool wanted) { _textWanted = wanted; }
    bool TextInputWanted() const { return _textWanted; }
    // A gamepad was connected or disconnected; seen from the next frame on.
    void InjectGamepadConnection(bool connected);
    struct ControlPress {
        InputDevice device;
        std::string name;
    };
    // The controls pressed this frame, in order.
    const std::vector<ControlPress>& ControlsPressed() const { return _controlsPressed; }
    // A gamepad went away this frame.
    bool GamepadDisconnected() const { return _gamepadDisconnected; }
    // Gamepads connected, as the platform reported them.
    int GamepadCount() const { return _gamepads; }
    // Scripted gestures, one step per frame from the next frame on (see TouchScript).
    void InjectSwipe(glm::vec2 from, glm::vec2 to, int moveFrames = 3, int fingerId = 0);
    void InjectTap(glm::vec2 position, int fingerId = 0);
    void InjectScript(TouchScript script);
    // Events or script steps still waiting for a frame.
    bool Pending() const { return !_queue.empty() || !_scripts.empty(); }

    void OnFramePhase(FramePhase phase) override;

private:
    enum class Kind { Touch, Key, Button, MouseMove };
    struct Queued {
        Kind kind;
        int code;        // finger id, key code or button
        TouchPhase phase; // touches
        bool down;       // keys and buttons
        glm::vec2 position;
    };
    using KeyFlags = std::array<bool, static_cast<std::size_t>(KeyCode::Count)>;
    using ButtonFlags = std::array<bool, MOUSE_BUTTONS>;

    static bool Flag(const KeyFlags& flags, KeyCode key);
    static bool Button(const ButtonFlags& flags, int button);
    // Applies one event; false when it must wait for the next frame so that this frame still
    // shows what an earlier event did (a tap's Began, a key's press).
    bool Apply(const Queued& event, std::vector<int>& busyFingers, std::vector<int>& busyKeys,
               std::vector<int>& busyButtons);
    Touch* FindTouch(int fingerId);

    Engine& _engine;
    std::vector<Touch> _touches;
    KeyFlags _keysDown{}, _keysHeld{}, _keysUp{};
    ButtonFlags _buttonsDown{}, _buttonsHeld{}, _buttonsUp{};
    glm::vec2 _mousePosition{0.0f};
    int _screenWidth = 540;
    int _screenHeight = 960;
    float _dpi = 160.0f;
    std::deque<Queued> _queue;
    std::vector<ControlPress> _controlsPressed, _pendingPresses;
    std::vector<bool> _pendingConnections;
    bool _gamepadDisconnected = false;
    int _gamepads = 0;
    std::string _typed, _pendingText;
    bool _textWanted = false;
    std::vector<TouchScript> _scripts;
};

} // namespace engine
