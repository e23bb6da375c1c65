// One finger on the screen as a frame sees it. Positions are in pixels with the origin at the
// bottom-left corner and y up; deltaPosition is the movement since the previous frame.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase {
    Began,      // the finger touched the screen this frame
    Moved,      // it moved this frame
    Stationary, // it is down and did not move this frame
    Ended,      // it left the screen this frame (gone next frame)
    Canceled,   // the system took it away this frame (gone next frame)
};

// Fingers from this id on are gestures a platform plays for keys and gamepad buttons: the game's
// gesture reading sees them, widgets do not (a key is not a press at the middle of the screen).
constexpr int FIRST_GESTURE_FINGER = 90;

struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
};

} // namespace engine
