// The text codecs of the values stored in the profile: culture-invariant numbers, booleans and
// date-times, lists joined with ",", and maps from enumeration members to booleans, integers and
// integer lists. Readers never throw: a malformed text gives none and the caller picks the default.
#pragma once

#include "profile/EnumNames.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanebound {

// Profile date-times: whole seconds, UTC or local as each key says, no time zone stored. Seconds
// (not the system clock's nanoseconds) so that 01/01/0001 is representable.
using ProfileDateTime = std::chrono::sys_seconds;

class ProfileText {
public:
    // "-1", "12345".
    static std::string FormatInt(int value);
    // Decimal with optional surrounding blanks and a leading sign; none when not a whole int32.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<long long> ParseLong(std::string_view text);
    // "True" / "False".
    static std::string FormatBool(bool value);
    // "true"/"false" in any letter case, surrounding blanks allowed.
    static std::optional<bool> ParseBool(std::string_view text);

    // "01/31/2024 13:05:09": month/day/year, 24-hour clock, no zone.
    static std::string FormatDateTime(ProfileDateTime value);
    // The invariant form first (one- or two-digit month, day and hour; the time may be left out);
    // then the device forms: day first ("31/01/2024", "31.01.2024", "31-01-2024") or year first
    // ("2024-01-31"), each with an optional time. None when no form fits or a field is out of range.
    static std::optional<ProfileDateTime> ParseDateTime(std::string_view text);
    // Midnight of the value's date.
    static ProfileDateTime DateOnly(ProfileDateTime value);

    // Values joined with "," and no blanks.
    static std::string JoinInts(const std::vector<int>& values);
    static std::string JoinBools(const std::vector<bool>& values);
    // Split at ","; none when any element does not parse. An empty text gives an empty list.
    static std::optional<std::vector<int>> ParseIntList(std::string_view text);
    static std::optional<std::vector<bool>> ParseBoolList(std::string_view text);

    // Splits at every separator, keeping empty pieces ("a,,b" → a, "", b; "" → one empty piece).
    static std::vector<std::string_view> Split(std::string_view text, char separator);

    // "normal,True,titan,False", members in enumeration order.
    template <typename E>
    static std::string FormatEnumBoolMap(const std::map<E, bool>& map);
    // Pairs whose name is not a member (exact case) or whose value does not parse are skipped.
    template <typename E>
    static std::map<E, bool> ParseEnumBoolMap(std::string_view text);
    // "ace,2,bolt,1".
    template <typename E>
    static std::string FormatEnumIntMap(const std::map<E, int>& map);
    template <typename E>
    static std::map<E, int> ParseEnumIntMap(std::string_view text);
    // "ace-1,2;bolt-3".
    template <typename E>
    static std::string FormatEnumIntListMap(const std::map<E, std::vector<int>>& map);
    // Pieces split at ";": empty ones, ones without exactly one "-" and ones whose name is not a
    // member are skipped; list elements that do not parse read as 0.
    template <typename E>
    static std::map<E, std::vector<int>> ParseEnumIntListMap(std::string_view text);

private:
    template <typename E, typename V, typename FormatValue>
    static std::string FormatPairs(const std::map<E, V>& map, FormatValue format);
    template <typename E, typename V, typename ParseValue>
    static std::map<E, V> ParsePairs(std::string_view text, ParseValue parse);
    template <typename T, typename Parse>
    static std::optional<std::vector<T>> ParseList(std::string_view text, Parse parse);
};

template <typename E, typename V, typename FormatValue>
std::string ProfileText::FormatPairs(const std::map<E, V>& map, FormatValue format) {
    std::string out;
    for (const auto& [key, value] : map) {
        if (!out.empty()) out += ',';
        out += EnumName(key);
        out += ',';
        out += format(value);
    }
    return out;
}

template <typename E>
std::string ProfileText::FormatEnumBoolMap(const std::map<E, bool>& map) {
    return FormatPairs(map, FormatBool);
}

template <typename E>
std::string ProfileText::FormatEnumIntMap(const std::map<E, int>& map) {
    return FormatPairs(map, FormatInt);
}

template <typename E, typename V, typename ParseValue>
std::map<E, V> ProfileText::ParsePairs(std::string_view text, ParseValue parse) {
    std::map<E, V> result;
    if (text.empty()) return result;
    const std::vector<std::string_view> pieces = Split(text, ',');
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        const std::optional<E> key = ParseEnum<E>(pieces[i]);
        const std::optional<V> value = parse(pieces[i + 1]);
        if (key && value) result[*key] = *value;
    }
    return result;
}

template <typename E>
std::map<E, bool> ProfileText::ParseEnumBoolMap(std::string_view text) {
    return ParsePairs<E, bool>(text, [](std::string_view piece) { return ParseBool(piece); });
}

template <typename E>
std::map<E, int> ProfileText::ParseEnumIntMap(std::string_view text) {
    return ParsePairs<E, int>(text, [](std::string_view piece) { return ParseInt(piece); });
}

template <typename E>
std::string ProfileText::FormatEnumIntListMap(const std::map<E, std::vector<int>>& map) {
    std::string out;
    bool first = true;
    for (const auto& [key, values] : map) {
        if (!first) out += ';';
        first = false;
        out += EnumName(key);
        out += '-';
        out += JoinInts(values);
    }
    return out;
}

template <typename E>
std::map<E, std::vector<int>> ProfileText::ParseEnumIntListMap(std::string_view text) {
    std::map<E, std::vector<int>> result;
    for (std::string_view piece : Split(text, ';')) {
        if (piece.empty()) continue;
        const std::vector<std::string_view> parts = Split(piece, '-');
        if (parts.size() != 2) continue;
        const std::optional<E> key = ParseEnum<E>(parts[0]);
        if (!key) continue;
        std::vector<int> values;
        for (std::string_view element : Split(parts[1], ',')) values.push_back(ParseInt(element).value_or(0));
        result[*key] = std::move(values);
    }
    return result;
}

} // namespace lanebound
