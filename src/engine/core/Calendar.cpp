/*
 * Converts between civil dates and seconds since 1970-01-01, and derives week numbers, week tags
 * and the time left in a week or day from that. Both conversions count in 400-year eras of 146097
 * days whose years start in March, which puts the leap day last. No time zone is applied.
 */
#include "engine/core/Calendar.h"

namespace engine {

namespace {
// Rounds down where / truncates: second -1 belongs to day -1, not day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
} // namespace

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t Calendar::ToSeconds(int year, int month, int day) {
    std::int64_t y = year - (month <= 2);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return (era * 146097 + doe - 719468) * DAY;
}

Calendar::Date Calendar::FromSeconds(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, DAY);
    const std::int64_t secondOfDay = seconds - days * DAY;
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Taking out the leap days first keeps day 1460, a 29 February, in year 3.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    Date date{};
    date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    date.year = static_cast<int>(yoe + era * 400 + (date.month <= 2));
    date.hour = static_cast<int>(secondOfDay / 3600);
    date.minute = static_cast<int>(secondOfDay / 60 % 60);
    date.second = static_cast<int>(secondOfDay % 60);
    // 1970-01-01 was a Thursday.
    date.dayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);
    date.dayOfYear = static_cast<int>(days - ToSeconds(date.year, 1, 1) / DAY + 1);
    return date;
}

int Calendar::WeekOfYear(std::int64_t date, bool sundayFirst) {
    const Date d = FromSeconds(date);
    int j = FromSeconds(ToSeconds(d.year, 1, 1)).dayOfWeek;
    if (!sundayFirst) j = (j + 6) % 7;
    // 1 January 1970 is a Thursday, j = 3 with Monday first, so day 4 is in week 1 and day 5 in
    // week 2.
    return (j + d.dayOfYear + 6) / 7;
}

std::string Calendar::WeekTag(std::int64_t now) {
    const Date d = FromSeconds(now);
    const std::int64_t lastDay = ToSeconds(d.year, 12, 31);
    const int w = FromSeconds(lastDay).dayOfWeek;
    // Whole days left, counted toward zero as a time span's day count is.
    const std::int64_t wholeDays = (lastDay - now) / DAY;
    // 31 December 1970 is a Thursday (w = 4): midnight on Monday the 28th leaves 3 days and gives
    // "19711".
    if (wholeDays < w) return std::to_string(d.year + 1) + "1";
    return std::to_string(d.year) + std::to_string(WeekOfYear(now, false));
}

std::int64_t Calendar::SecondsToWeekEnd(std::int64_t date, bool sundayFirst) {
    int d = FromSeconds(date).dayOfWeek;
    if (!sundayFirst) d = (d + 6) % 7;
    // Runs to the start of the next week, so the result at a week's first second is seven full
    // days, not 0.
    return (FloorDiv(date, DAY) + (7 - d)) * DAY - date;
}

// At midnight exactly this is a whole DAY, not 0.
std::int64_t Calendar::SecondsToMidnight(std::int64_t date) { return (FloorDiv(date, DAY) + 1) * DAY - date; }

} // namespace engine
