// The runner's speed model: the level speed ramps linearly from a minimum to a maximum over a
// fixed duration of run time; the current speed is what forward motion uses.
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class Speed : public engine::Component {
public:
    struct SpeedInfo {
        float min = 110.0f;           // units/s at ramp time 0
        float max = 220.0f;           // units/s at and after the end of the ramp
        float rampUpDuration = 200.0f; // s
    };

    void Awake() override;
    // Restarts the ramp at the minimum (every run start).
    void Intro();
    // Called by the game once per frame: recomputes the level speed from the ramp time.
    virtual void OnUpdate();

    // The ramp's value at ramp time t.
    float SetSpeed(float t) const;
    float MinimumSpeed() const { return _speed.min; }

    SpeedInfo _speed;
    float internalStartTime = 0.0f;
    float currentLevelSpeed = 0.0f;
    float currentSpeed = 0.0f;
};

} // namespace lanebound
