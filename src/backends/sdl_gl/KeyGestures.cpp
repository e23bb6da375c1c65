// Synthetic gestures: swipes from the screen centre and the two taps of a double tap.
#include "backends/sdl_gl/KeyGestures.h"

#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"

namespace engine::desktop {

void KeyGestures::Push(DesktopAction action) {
    // A double tap is two taps, so it needs room for both.
    const std::size_t needed = action == DesktopAction::DoubleTap ? 2 : 1;
    if (_queue.size() + needed > MAX_QUEUED) return;
    switch (action) {
    case DesktopAction::SwipeLeft: _queue.push_back(Step::SwipeLeft); break;
    case DesktopAction::SwipeRight: _queue.push_back(Step::SwipeRight); break;
    case DesktopAction::SwipeUp: _queue.push_back(Step::SwipeUp); break;
    case DesktopAction::SwipeDown: _queue.push_back(Step::SwipeDown); break;
    case DesktopAction::DoubleTap:
        _queue.push_back(Step::Tap);
        _queue.push_back(Step::Tap);
        break;
    default: break;
    }
}

void KeyGestures::Feed(Input& input) {
    if (_framesLeft > 0) --_framesLeft;
    if (_framesLeft > 0 || _queue.empty()) return;
    const Step step = _queue.front();
    _queue.pop_front();

    const glm::vec2 centre(input.ScreenWidth() * 0.5f, input.ScreenHeight() * 0.5f);
    // Lengths follow the screen height in both directions: the recogniser measures in the world,
    // where a pixel is the same size across and up.
    const float length = input.ScreenHeight() * SWIPE_LENGTH;
    glm::vec2 delta(0.0f);
    switch (step) {
    case Step::SwipeLeft: delta = {-length, 0.0f}; break;
    case Step::SwipeRight: delta = {length, 0.0f}; break;
    case Step::SwipeUp: delta = {0.0f, length}; break;
    case Step::SwipeDown: delta = {0.0f, -length}; break;
    case Step::Tap: break;
    }
    // Started from the centre, a swipe ends half a length short of the edge on any sane screen.
    const glm::vec2 from = centre - delta * 0.5f;
    TouchScript script = step == Step::Tap ? TouchScript::Tap(FINGER_ID, centre)
                                           : TouchScript::Swipe(FINGER_ID, from, from + delta, SWIPE_MOVE_FRAMES);
    _framesLeft = script.FrameCount();
    input.InjectScript(std::move(script));
}

} // namespace engine::desktop
