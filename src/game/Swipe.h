// One touch gesture being tracked: where and when it started and where it is now.
#pragma once

#include <glm/vec3.hpp>

namespace lanebound {

struct Swipe {
    glm::vec3 start{0.0f}; // screen pixels, z = 0
    glm::vec3 end{0.0f};
    float startTime = 0.0f; // game time, s
    float endTime = 0.0f;
};

} // namespace lanebound
