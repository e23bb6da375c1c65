// System or fixed wall clock for the profile.
#include "profile/ProfileClock.h"

#include <ctime>

namespace lanebound {

ProfileDateTime ProfileClock::UtcNow() {
    if (_fixed) return *_fixed;
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

int ProfileClock::LocalDayOfYear(ProfileDateTime moment) {
    const std::time_t seconds = static_cast<std::time_t>(moment.time_since_epoch().count());
    // Main thread only, so the shared buffer of localtime is safe here.
    const std::tm* local = std::localtime(&seconds);
    return local ? local->tm_yday + 1 : 1;
}

} // namespace lanebound
