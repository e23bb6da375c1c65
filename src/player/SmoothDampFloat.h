// A value that follows its target by critically damped spring smoothing (smoothing time
// smoothTime, frame time per update). A NaN speed resets to 0; a NaN result keeps the value.
#pragma once

namespace lanebound {

class SmoothDampFloat {
public:
    SmoothDampFloat() = default;
    // The initial value is also the initial target.
    SmoothDampFloat(float initial, float smoothTime) : value(initial), target(initial), smoothTime(smoothTime) {}

    // One step towards the target over the frame time; returns the new value.
    float Update();
    // One step of the spring: current towards target with the running velocity, over dt.
    static float Damp(float current, float target, float& velocity, float smoothTime, float dt);

    float value = 0.0f;
    float target = 0.0f;
    float smoothTime = 0.1f;
    float velocity = 0.0f;
};

} // namespace lanebound
