// The scene's named speed profiles (endless, race, sprint, speed-up and slow-down zones) and the
// ramp formula every profile follows: linear from min to max over rampUpDuration, then max.
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class SpeedManager : public engine::Component {
public:
    struct SpeedInfo {
        float min = 110.0f;            // units/s at ramp time 0
        float max = 220.0f;            // units/s at and after the end of the ramp
        float rampUpDuration = 200.0f; // s

        // Copies the three values of another profile.
        void Reset(const SpeedInfo& other) { *this = other; }
    };

    // The scene's speed manager, found on first use and cached (may be missing).
    static SpeedManager* Instance();

    // The ramp's value at ramp time t (t may be negative: the formula extrapolates below min).
    static float SetSpeed(float t, const SpeedInfo& info, bool up);
    // The profile's acceleration, units/s².
    static float GetAcc(const SpeedInfo& info);

    SpeedInfo normalSpeed;
    SpeedInfo raceSpeed;
    SpeedInfo sprintSpeed;
    SpeedInfo highSpeed;
    SpeedInfo lowSpeed;
};

} // namespace lanebound
