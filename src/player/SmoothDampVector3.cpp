/*
 * Moves a three-axis value towards its target by running the scalar spring on each axis with its
 * own velocity.
 */
#include "player/SmoothDampVector3.h"

#include "player/SmoothDampFloat.h"

#include "engine/core/Time.h"

#include <cmath>

namespace lanebound {

glm::vec3 SmoothDampVector3::Update() {
    const float dt = engine::Time::DeltaTime();
    for (int i = 0; i < 3; ++i) {
        if (std::isnan(velocity[i])) velocity[i] = 0.0f;
        const float next = SmoothDampFloat::Damp(value[i], target[i], velocity[i], smoothTime, dt);
        // A NaN result leaves this axis where it was, while the other axes still move.
        if (!std::isnan(next)) value[i] = next;
    }
    return value;
}

} // namespace lanebound
