// System or fixed wall clock for the profile.
#include "profile/ProfileClock.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <ctime>

namespace lanebound {

ProfileDateTime ProfileClock::UtcNow() {
    if (_fixed) return *_fixed;
    if (_followFrom) {
        const double played = std::max(0.0, static_cast<double>(engine::Time::GameTime()) - _gameTimeAtFollow);
        return *_followFrom + std::chrono::seconds(static_cast<long long>(played));
    }
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

void ProfileClock::FollowGameTime(bool follow) {
    _followFrom.reset();
    if (!follow) return;
    _gameTimeAtFollow = engine::Time::GameTime();
    _followFrom = UtcNow();
}

int ProfileClock::LocalDayOfYear(ProfileDateTime moment) {
    const std::time_t seconds = static_cast<std::time_t>(moment.time_since_epoch().count());
    // Main thread only, so the shared buffer of localtime is safe here.
    const std::tm* local = std::localtime(&seconds);
    return local ? local->tm_yday + 1 : 1;
}

} // namespace lanebound
