// What the ranking server accepts from a client: nicknames, tags, period values, device ids,
// scores and user-info records. A hostile client can send anything; these checks decide.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rankd {

class RankRules {
public:
    static constexpr int NICK_MAX = 12;

    // 1–12 characters of valid UTF-8 with no control characters. On refusal `why` says why.
    static bool ValidNickname(std::string_view nick, std::string& why);
    // A list tag: 1–32 letters, digits or underscores.
    static bool ValidTag(std::string_view tag);
    // A period value (week "201833", month, day): 1–12 digits.
    static bool ValidPeriodValue(std::string_view value);
    // A device id: 1–64 letters, digits and "-_.:".
    static bool ValidUid(std::string_view uid);
    // A whole decimal number in [min, max], nothing else around it.
    static std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max);
    // The user-info record rebuilt in its one accepted form ({"c":…, "w":…, "g":…, "s":…, "b":…,
    // "nick":…}), or nothing (with `why`) when it is not a JSON object with a valid nickname and
    // sane members.
    static std::optional<std::string> NormalizeInfo(std::string_view text, std::string& why);
    // The same record with its nickname replaced.
    static std::string WithNick(std::string_view info, std::string_view nick);
};

} // namespace rankd
