// Input state per frame: ageing the previous frame's touches and keys, then applying the queue.
#include "engine/input/Input.h"

#include "engine/render/Screen.h"

#include "engine/app/Engine.h"

#include <algorithm>
#include <utility>

namespace engine {

// Collects injected events in a queue and turns them, once per frame, into a state that the
// getters read unchanged until the next Input phase. OnFramePhase first ages the old state, then
// takes over pending presses, text and gamepad changes, lets each script inject one step, and
// finally runs the queue through Apply. An event that would hide an earlier one of the same
// finger, key or button stays queued for a later frame. The constructor registers this object with
// the engine as a listener and the destructor takes it off again, so the engine must outlive it.
Input::Input(Engine& engine) : _engine(engine) { _engine.AddFrameListener(FramePhase::Input, this); }

Input::~Input() { _engine.RemoveFrameListener(this); }

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) return Touch{};
    return _touches[static_cast<std::size_t>(index)];
}

// A negative value turns into a huge index in the cast, so the single comparison rejects both ends
// of the range.
bool Input::Flag(const KeyFlags& flags, KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < flags.size() && flags[i];
}

bool Input::Button(const ButtonFlags& flags, int button) {
    return button >= 0 && button < MOUSE_BUTTONS && flags[static_cast<std::size_t>(button)];
}

// A value that is not positive keeps the previous one: SetScreen(0, 1080, 0) changes only the
// height. The own copies are updated even when a Screen exists, as they fill such gaps and serve
// the getters when there is none.
void Input::SetScreen(int width, int height, float dpi) {
    if (width > 0) _screenWidth = width;
    if (height > 0) _screenHeight = height;
    if (dpi > 0.0f) _dpi = dpi;
    if (Screen* screen = Screen::Current()) {
        screen->SetSize(_screenWidth, _screenHeight);
        screen->SetDpi(_dpi);
    }
}

int Input::ScreenWidth() const {
    const Screen* screen = Screen::Current();
    return screen ? screen->Width() : _screenWidth;
}

int Input::ScreenHeight() const {
    const Screen* screen = Screen::Current();
    return screen ? screen->Height() : _screenHeight;
}

float Input::Dpi() const {
    const Screen* screen = Screen::Current();
    return screen ? screen->Dpi() : _dpi;
}

void Input::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    if (phase == TouchPhase::Stationary) return;
    _queue.push_back(Queued{Kind::Touch, fingerId, phase, false, position});
}

void Input::InjectKey(KeyCode key, bool down) {
    const int code = static_cast<int>(key);
    // Rejects None (0) as well as out-of-range codes. Apply indexes the key arrays with this code
    // unchecked, so the test has to happen here.
    if (code <= 0 || code >= static_cast<int>(KeyCode::Count)) return;
    _queue.push_back(Queued{Kind::Key, code, TouchPhase::Began, down, {}});
}

void Input::InjectControlPress(InputDevice device, std::string name) {
    if (!name.empty()) _pendingPresses.push_back(ControlPress{device, std::move(name)});
}

// Appends, so several pieces arriving before one frame are seen as one text in order.
void Input::InjectText(std::string utf8) { _pendingText += utf8; }

void Input::InjectGamepadConnection(bool connected) { _pendingConnections.push_back(connected); }

void Input::InjectMouseButton(int button, bool down) {
    if (button < 0 || button >= MOUSE_BUTTONS) return;
    _queue.push_back(Queued{Kind::Button, button, TouchPhase::Began, down, {}});
}

void Input::InjectMousePosition(glm::vec2 position) {
    _queue.push_back(Queued{Kind::MouseMove, 0, TouchPhase::Began, false, position});
}

void Input::InjectSwipe(glm::vec2 from, glm::vec2 to, int moveFrames, int fingerId) {
    InjectScript(TouchScript::Swipe(fingerId, from, to, moveFrames));
}

void Input::InjectTap(glm::vec2 position, int fingerId) { InjectScript(TouchScript::Tap(fingerId, position)); }

void Input::InjectScript(TouchScript script) {
    // OnFramePhase calls Next on each script before it asks Done, so a script without steps must
    // not get into the list.
    if (!script.Done()) _scripts.push_back(std::move(script));
}

// The pointer goes into _touches and is good only until that vector next grows or shrinks.
Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : _touches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

// The busy lists hold what already changed this frame. If a key's press and release arrive
// together, the press is applied and the release returns false; next frame the release goes
// through, so GetKeyDown and GetKeyUp are each true for one frame.
bool Input::Apply(const Queued& event, std::vector<int>& busyFingers, std::vector<int>& busyKeys,
                  std::vector<int>& busyButtons) {
    const auto busy = [](const std::vector<int>& list, int code) {
        return std::find(list.begin(), list.end(), code) != list.end();
    };
    switch (event.kind) {
    case Kind::MouseMove:
        _mousePosition = event.position;
        return true;
    case Kind::Key:
    case Kind::Button: {
        const bool key = event.kind == Kind::Key;
        std::vector<int>& used = key ? busyKeys : busyButtons;
        if (busy(used, event.code)) return false;
        const auto i = static_cast<std::size_t>(event.code);
        bool& held = key ? _keysHeld[i] : _buttonsHeld[i];
        // A repeated press of a held key is used up without setting the down flag again, and
        // without making the key busy.
        if (held == event.down) return true;
        held = event.down;
        (event.down ? (key ? _keysDown[i] : _buttonsDown[i]) : (key ? _keysUp[i] : _buttonsUp[i])) = true;
        used.push_back(event.code);
        return true;
    }
    case Kind::Touch:
        break;
    }

    if (busy(busyFingers, event.code)) return false;
    Touch* touch = FindTouch(event.code);
    if (event.phase == TouchPhase::Began) {
        if (touch) {
            // The platform lost the finger's end; the new touch replaces it.
            *touch = Touch{event.code, TouchPhase::Began, event.position, glm::vec2(0.0f)};
        } else {
            _touches.push_back(Touch{event.code, TouchPhase::Began, event.position, glm::vec2(0.0f)});
        }
        busyFingers.push_back(event.code);
        return true;
    }
    // True means the event is dropped; returning false would keep it in the queue for a finger
    // that is not down.
    if (!touch) return true;
    // Adds up, because several moves can land in one frame: from x = 10, moves to 14 and then 20
    // give 4 + 6 = 10. It must run before position is overwritten.
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    touch->phase = event.phase;
    // A move does not make the finger busy, so further moves and the end can join it in the same
    // frame. After an end, a new Began of that finger waits, which keeps the end visible for a
    // frame.
    if (event.phase != TouchPhase::Moved) busyFingers.push_back(event.code);
    return true;
}

void Input::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;

    // Last frame's ends are gone; whoever is still down has not moved until told otherwise.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    _keysDown.fill(false);
    _keysUp.fill(false);
    _buttonsDown.fill(false);
    _buttonsUp.fill(false);
    _controlsPressed = std::move(_pendingPresses);
    // A moved-from container has no guaranteed content, so it is cleared explicitly; the text
    // below gets the same treatment.
    _pendingPresses.clear();
    _typed = std::move(_pendingText);
    _pendingText.clear();
    _gamepadDisconnected = false;
    for (const bool connected : _pendingConnections) {
        // Changes are applied in order and the count stops at 0. With one gamepad, a disconnect
        // and reconnect before the same frame go 1, 0, 1, and the disconnect is still reported.
        _gamepads = connected ? _gamepads + 1 : std::max(0, _gamepads - 1);
        if (!connected) _gamepadDisconnected = true;
    }
    _pendingConnections.clear();

    // Runs before the queue is applied, so that a step can show this very frame; it lines up
    // behind events already queued.
    for (TouchScript& script : _scripts) {
        const TouchScript::Step& step = script.Next();
        InjectTouch(script.FingerId(), step.phase, step.position);
    }
    std::erase_if(_scripts, [](const TouchScript& s) { return s.Done(); });

    std::deque<Queued> waiting;
    std::vector<int> busyFingers, busyKeys, busyButtons;
    for (const Queued& event : _queue) {
        // Once one event of a finger or key has to wait, its later events wait behind it.
        const bool blocked = std::any_of(waiting.begin(), waiting.end(), [&](const Queued& w) {
            return w.kind == event.kind && w.code == event.code && event.kind != Kind::MouseMove;
        });
        // Order per key is kept: press, release, press queued together take three frames, one
        // event in each. Mouse moves never wait, so the last position wins.
        if (blocked || !Apply(event, busyFingers, busyKeys, busyButtons)) waiting.push_back(event);
    }
    _queue = std::move(waiting);
}

} // namespace engine
