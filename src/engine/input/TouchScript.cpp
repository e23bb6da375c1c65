// Frame-by-frame steps of scripted swipes and taps.
#include "engine/input/TouchScript.h"

#include <algorithm>

namespace engine {

TouchScript TouchScript::Swipe(int fingerId, glm::vec2 from, glm::vec2 to, int moveFrames) {
    TouchScript script;
    script._fingerId = fingerId;
    // At least one move keeps the division below from being by zero.
    const int moves = std::max(moveFrames, 1);
    script._steps.push_back({TouchPhase::Began, from});
    for (int i = 1; i <= moves; ++i) {
        // t ends at exactly 1, so the last Moved step lands on the target: 4 moves give 0.25, 0.5,
        // 0.75 and 1. Counting from 0 would repeat the Began position.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        script._steps.push_back({TouchPhase::Moved, from + (to - from) * t});
    }
    script._steps.push_back({TouchPhase::Ended, to});
    return script;
}

TouchScript TouchScript::Tap(int fingerId, glm::vec2 at) {
    TouchScript script;
    script._fingerId = fingerId;
    script._steps.push_back({TouchPhase::Began, at});
    script._steps.push_back({TouchPhase::Ended, at});
    return script;
}

} // namespace engine
