/*
 * Evaluates the linear speed ramps and finds the scene's profile holder; the ramp functions are
 * static and work on whatever profile they are given.
 */
#include "player/SpeedManager.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

SpeedManager* SpeedManager::Instance() {
    static engine::InstanceCache<SpeedManager> cache;
    return cache.Get();
}

// For 110 to 220 over 200 s, t = 50 gives 137.5 going up and 192.5 going down. The end test comes
// first, so a zero duration is not divided by when t is 0 or more.
float SpeedManager::SetSpeed(float t, const SpeedInfo& info, bool up) {
    if (t >= info.rampUpDuration) return up ? info.max : info.min;
    if (up) return info.min + (info.max - info.min) * t / info.rampUpDuration;
    return info.max + (info.min - info.max) * t / info.rampUpDuration;
}

// Needs a non-zero rampUpDuration; the result is negative when max is below min.
float SpeedManager::GetAcc(const SpeedInfo& info) { return (info.max - info.min) / info.rampUpDuration; }

} // namespace lanebound
