// A vector that follows its target by critically damped spring smoothing, axis by axis, like
// SmoothDampFloat.
#pragma once

#include <glm/vec3.hpp>

namespace lanebound {

class SmoothDampVector3 {
public:
    SmoothDampVector3() = default;
    // The initial value is also the initial target.
    SmoothDampVector3(const glm::vec3& initial, float smoothTime) : value(initial), target(initial), smoothTime(smoothTime) {}

    // One step towards the target over the frame time; returns the new value.
    glm::vec3 Update();

    glm::vec3 value{0.0f};
    glm::vec3 target{0.0f};
    float smoothTime = 0.1f;
    glm::vec3 velocity{0.0f};
};

} // namespace lanebound
