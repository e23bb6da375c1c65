// Calendar arithmetic on whole seconds since 1970-01-01 00:00 UTC: civil dates, the week of the
// year (weeks from Monday) and the ranking week tag ("201833"; the last days of December that
// share a week with January already count as week 1 of the next year).
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Calendar {
public:
    static constexpr std::int64_t DAY = 86400;

    struct Date {
        int year, month, day, hour, minute, second;
        int dayOfWeek; // Sunday 0 … Saturday 6
        int dayOfYear; // 1 = 1 January
    };

    static Date FromSeconds(std::int64_t seconds);
    // Seconds of 00:00 on a civil date.
    static std::int64_t ToSeconds(int year, int month, int day);
    // ceil((j + day of the year) / 7), j the weekday of 1 January counted from Monday (from
    // Sunday with `sundayFirst`).
    static int WeekOfYear(std::int64_t date, bool sundayFirst);
    // The year and the week of the year in plain decimal, or next year's week 1 when fewer whole
    // days remain to 31 December than its weekday number.
    static std::string WeekTag(std::int64_t now);
    // Seconds from `date` to the next Monday 00:00 (Sunday with `sundayFirst`).
    static std::int64_t SecondsToWeekEnd(std::int64_t date, bool sundayFirst);
    // Seconds from `date` to the next midnight.
    static std::int64_t SecondsToMidnight(std::int64_t date);
};

} // namespace engine
