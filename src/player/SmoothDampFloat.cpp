/*
 * Eases a value toward its target like a critically damped spring, carrying velocity between calls
 * so motion stays smooth when the target jumps.
 */
#include "player/SmoothDampFloat.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace lanebound {

float SmoothDampFloat::Damp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite for a zero or negative smooth time.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float xw = omega * dt;
    // A close approximation of exp(-omega·dt).
    const float decay = 1.0f / (1.0f + xw + 0.48f * xw * xw + 0.235f * xw * xw * xw);
    // With smoothTime 0.1 and dt 0.02, omega is 20 and decay about 0.67; from rest at 0 toward 10,
    // temp is -4 and the step ends near 0.62.
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        // Assigned first, so the velocity below comes out as 0 and the value rests on the target.
        result = target;
        velocity = dt > 0.0f ? (result - target) / dt : 0.0f;
    }
    return result;
}

float SmoothDampFloat::Update() {
    // A NaN step leaves value untouched, and its NaN velocity is cleared here on the next call.
    if (std::isnan(velocity)) velocity = 0.0f;
    const float next = Damp(value, target, velocity, smoothTime, engine::Time::DeltaTime());
    if (!std::isnan(next)) value = next;
    return value;
}

} // namespace lanebound
