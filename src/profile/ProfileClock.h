// The wall clock the profile dates things by (chest timers, daily rewards, free views). Tests fix
// it; the game reads the system clock.
#pragma once

#include "profile/ProfileText.h"

#include <optional>

namespace lanebound {

class ProfileClock {
public:
    // Now, UTC, whole seconds.
    static ProfileDateTime UtcNow();
    // Midnight of today's UTC date.
    static ProfileDateTime UtcToday() { return ProfileText::DateOnly(UtcNow()); }
    // Day of the year (1..366) of a moment on the device's local calendar.
    static int LocalDayOfYear(ProfileDateTime moment);
    // Fixes the clock at `moment` (tests); none returns to the system clock.
    static void SetFixedNow(std::optional<ProfileDateTime> moment) { _fixed = moment; }
    // From now on the clock runs with game time from the system clock's present moment (an
    // autoplaying session, whose hour of play may pass in a minute); false returns to the system clock.
    static void FollowGameTime(bool follow);

private:
    inline static std::optional<ProfileDateTime> _fixed;
    inline static std::optional<ProfileDateTime> _followFrom;
    inline static double _gameTimeAtFollow = 0.0;
};

} // namespace lanebound
