// A touch gesture spread over frames (a swipe, a tap) that Input feeds in one step per frame,
// for tests and scripted headless runs. Frame by frame:
//   Swipe(from, to, moveFrames): 1 Began at from; 2..moveFrames+1 Moved in equal steps, the last
//                                at `to`; moveFrames+2 Ended at `to`
//   Tap(at):                     1 Began; 2 Ended, both at `at`
#pragma once

#include "engine/input/Touch.h"

#include <vector>

namespace engine {

class TouchScript {
public:
    struct Step {
        TouchPhase phase;
        glm::vec2 position;
    };

    // moveFrames below 1 counts as 1.
    static TouchScript Swipe(int fingerId, glm::vec2 from, glm::vec2 to, int moveFrames);
    static TouchScript Tap(int fingerId, glm::vec2 at);

    int FingerId() const { return _fingerId; }
    bool Done() const { return _next >= _steps.size(); }
    // The step of the frame that starts now; call only while not Done.
    const Step& Next() { return _steps[_next++]; }
    int FrameCount() const { return static_cast<int>(_steps.size()); }

private:
    int _fingerId = 0;
    std::vector<Step> _steps;
    std::size_t _next = 0;
};

} // namespace engine
