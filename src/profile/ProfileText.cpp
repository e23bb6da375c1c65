// Culture-invariant text forms of profile values; see ProfileText.h for each form.
#include "profile/ProfileText.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace lanebound {

namespace {

// A fixed set instead of std::isspace, whose answer depends on the locale and which is undefined
// for negative char values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Reads an optional sign and then decimal digits up to the end of the trimmed text. Any other
// character, a lone sign, or a value outside T gives none.
template <typename T>
std::optional<T> ParseSigned(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Accumulate as a negative number so the most negative value parses too.
    T value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const T digit = c - '0';
        // Checks before multiplying, since signed overflow is undefined. For a 32-bit int at
        // -214748364, digit 8 gives the bound -214748364 and passes, reaching -2147483648; digit 9
        // gives the bound -214748363 and is refused.
        if (value < (std::numeric_limits<T>::min() + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    // The minimum has no positive counterpart: "2147483648" without a minus lands here for a
    // 32-bit int and must not be negated.
    if (value == std::numeric_limits<T>::min()) return std::nullopt;
    return static_cast<T>(-value);
}

// Reads a run of 1..maxDigits digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits, int& out) {
    std::size_t start = pos;
    int value = 0;
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    // `out` is left untouched on failure, but `pos` may already have moved, so the caller has to
    // give up or start over. Digits past maxDigits stay unread and make the next separator check
    // fail.
    if (pos - start < minDigits) return false;
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// "<date>[ H:mm[:ss]]" with the date fields in `order`, separated by `separator`.
std::optional<ProfileDateTime> ParseForm(std::string_view text, DateOrder order, char separator) {
    std::size_t pos = 0;
    int a = 0, b = 0, c = 0;
    const bool yearFirst = order == DateOrder::YearMonthDay;
    // The year takes exactly four digits in either position, while day and month take one or two.
    // "1/5/2024 9:07" with the month first gives a = 1, b = 5, c = 2024, then hour 9, minute 7 and
    // second 0.
    if (!ReadNumber(text, pos, yearFirst ? 4 : 1, yearFirst ? 4 : 2, a) || !Expect(text, pos, separator) ||
        !ReadNumber(text, pos, 1, 2, b) || !Expect(text, pos, separator) ||
        !ReadNumber(text, pos, yearFirst ? 1 : 4, yearFirst ? 2 : 4, c)) {
        return std::nullopt;
    }
    int hour = 0, minute = 0, second = 0;
    if (pos < text.size()) {
        // The "T" between date and time is accepted only with the year first.
        if (text[pos] != ' ' && !(yearFirst && text[pos] == 'T')) return std::nullopt;
        ++pos;
        if (!ReadNumber(text, pos, 1, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, 2, minute)) {
            return std::nullopt;
        }
        if (pos < text.size() && (!Expect(text, pos, ':') || !ReadNumber(text, pos, 2, 2, second))) return std::nullopt;
        // Nothing may follow the time, so a zone suffix such as "Z" makes the form fail rather
        // than being dropped.
        if (pos != text.size()) return std::nullopt;
    }
    int year = 0, month = 0, day = 0;
    switch (order) {
    case DateOrder::MonthDayYear: month = a, day = b, year = c; break;
    case DateOrder::DayMonthYear: day = a, month = b, year = c; break;
    case DateOrder::YearMonthDay: year = a, month = b, day = c; break;
    }
    if (year < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Checks the month and the length of that month, leap years included: 02/29/2024 passes,
    // 02/29/2023 does not. It must come before the conversion to sys_days.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

// Goes by index, which also suits std::vector<bool>, whose elements are proxies that convert to
// bool when passed to `format`.
template <typename Values, typename Format>
std::string Join(const Values& values, Format format) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        out += format(values[i]);
    }
    return out;
}

} // namespace

template <typename T, typename Parse>
std::optional<std::vector<T>> ProfileText::ParseList(std::string_view text, Parse parse) {
    std::vector<T> values;
    // Without this, Split would return one empty piece, which neither number nor boolean parsing
    // accepts, and an empty list could not be read back.
    if (text.empty()) return values;
    for (std::string_view piece : Split(text, ',')) {
        std::optional<T> value = parse(piece);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::string ProfileText::FormatInt(int value) { return std::to_string(value); }

std::optional<int> ProfileText::ParseInt(std::string_view text) { return ParseSigned<int>(text); }

std::optional<long long> ProfileText::ParseLong(std::string_view text) { return ParseSigned<long long>(text); }

std::string ProfileText::FormatBool(bool value) { return value ? "True" : "False"; }

std::optional<bool> ProfileText::ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

std::string ProfileText::FormatDateTime(ProfileDateTime value) {
    // Floor rather than truncation keeps the time of day non-negative before 1970: one second
    // before the epoch becomes 12/31/1969 23:59:59.
    const auto day = std::chrono::floor<std::chrono::days>(value);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{value - day};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return buffer;
}

std::optional<ProfileDateTime> ProfileText::ParseDateTime(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    // The order of attempts settles ambiguous dates: "05/04/2024" is May 4 because month first
    // wins. "31/01/2024" fails here, as there is no month 31, and is then read day first.
    if (auto invariant = ParseForm(text, DateOrder::MonthDayYear, '/')) return invariant;
    for (char separator : {'/', '.', '-'}) {
        if (auto dayFirst = ParseForm(text, DateOrder::DayMonthYear, separator)) return dayFirst;
    }
    return ParseForm(text, DateOrder::YearMonthDay, '-');
}

ProfileDateTime ProfileText::DateOnly(ProfileDateTime value) { return std::chrono::floor<std::chrono::days>(value); }

std::string ProfileText::JoinInts(const std::vector<int>& values) { return Join(values, FormatInt); }

std::string ProfileText::JoinBools(const std::vector<bool>& values) { return Join(values, FormatBool); }

std::optional<std::vector<int>> ProfileText::ParseIntList(std::string_view text) { return ParseList<int>(text, ParseInt); }

std::optional<std::vector<bool>> ProfileText::ParseBoolList(std::string_view text) { return ParseList<bool>(text, ParseBool); }

// The pieces are views into `text`, so the caller must keep the underlying characters alive while
// using them. A trailing separator yields a last empty piece.
std::vector<std::string_view> ProfileText::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace lanebound
