// Turns keyboard and gamepad actions into synthetic touch gestures, so the game's own swipe and
// tap recognition sees them exactly as it sees a finger (the game is never called directly).
// Gestures queue up and play one after another on their own finger, one step per frame.
#pragma once

#include "backends/sdl_gl/DesktopOptions.h"
#include "engine/input/Touch.h"

#include <deque>

namespace engine {
class Input;
}

namespace engine::desktop {

class KeyGestures {
public:
    // The finger the synthetic gestures use; real fingers and the mouse use others.
    static constexpr int FINGER_ID = FIRST_GESTURE_FINGER;
    // Frames a swipe spends moving, and its length as a share of the screen height.
    static constexpr int SWIPE_MOVE_FRAMES = 3;
    static constexpr float SWIPE_LENGTH = 0.25f;
    // Gestures waiting beyond this are dropped: a held-down key must not queue a minute of swipes.
    static constexpr std::size_t MAX_QUEUED = 4;

    // Queues the gesture of a swipe or the double tap; other actions are ignored.
    void Push(DesktopAction action);
    // Once per frame, before the Input phase: starts the next queued gesture when the last is done.
    void Feed(Input& input);
    // A gesture plays or waits.
    bool Busy() const { return _framesLeft > 0 || !_queue.empty(); }

private:
    enum class Step { SwipeLeft, SwipeRight, SwipeUp, SwipeDown, Tap };
    std::deque<Step> _queue;
    int _framesLeft = 0;
};

} // namespace engine::desktop
