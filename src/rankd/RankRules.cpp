/*
 * Turns untrusted request text into values the handlers and web pages can use, or refuses it.
 * Tags, period values and device ids share one character scan, while nicknames are decoded from
 * UTF-8 so that they are counted in characters, not bytes. User info is parsed, checked member by
 * member and then written afresh, so members the code doesn't know are dropped. Functions with a
 * `why` argument set it only on refusal. Nothing here keeps state.
 */
#include "rankd/RankRules.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace rankd {

namespace {

// Empty text fails, which gives each caller its minimum length of one. The size test comes before
// the scan, so long input costs nothing.
bool AllOf(std::string_view text, std::size_t maxLength, bool (*ok)(char)) {
    if (text.empty() || text.size() > maxLength) return false;
    for (char c : text) {
        if (!ok(c)) return false;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsUidChar(char c) { return IsWordChar(c) || c == '-' || c == '.' || c == ':'; }

// Strings go through json's dump, which adds the quotes and escapes. Numbers are written directly,
// so member order and spacing are the same for each record.
std::string Build(const std::string& country, const std::string& week, std::int64_t gold, std::int64_t silver,
                  std::int64_t bronze, const std::string& nick) {
    using nlohmann::json;
    return "{\"c\":" + json(country).dump() + ", \"w\":" + json(week).dump() + ", \"g\":" + std::to_string(gold) +
           ", \"s\":" + std::to_string(silver) + ", \"b\":" + std::to_string(bronze) + ", \"nick\":" + json(nick).dump() +
           "}";
}

} // namespace

bool RankRules::ValidNickname(std::string_view nick, std::string& why) {
    int characters = 0;
    for (std::size_t i = 0; i < nick.size();) {
        const auto lead = static_cast<unsigned char>(nick[i]);
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. Zero
        // marks a byte that can't start a character, and the next test also stops a sequence cut
        // off by the end of the text.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > nick.size()) {
            why = "nickname is not valid UTF-8";
            return false;
        }
        // The mask keeps the lead byte's payload bits, 0x1F for two bytes. For C3 A9 that leaves
        // 3, and (3 << 6) | 0x29 gives 0xE9.
        std::uint32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(nick[i + k]);
            if ((next & 0xC0) != 0x80) {
                why = "nickname is not valid UTF-8";
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Tested on the decoded value because the controls from 0x80 to 0x9F take two bytes: C2 85
        // decodes to 0x85 and is refused.
        if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
            why = "nickname contains control characters";
            return false;
        }
        i += length;
        ++characters;
    }
    if (characters == 0) {
        why = "nickname is empty";
        return false;
    }
    if (characters > NICK_MAX) {
        why = "nickname is longer than 12 characters";
        return false;
    }
    return true;
}

bool RankRules::ValidTag(std::string_view tag) { return AllOf(tag, 32, IsWordChar); }

bool RankRules::ValidPeriodValue(std::string_view value) { return AllOf(value, 12, IsDigit); }

bool RankRules::ValidUid(std::string_view uid) { return AllOf(uid, 64, IsUidChar); }

std::optional<std::int64_t> RankRules::ParseInteger(std::string_view text, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12x" leaves ptr short of the end.
    // A number too big for 64 bits sets ec.
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

std::optional<std::string> RankRules::NormalizeInfo(std::string_view text, std::string& why) {
    // With exceptions off, broken JSON gives a discarded value, which is_object then refuses along
    // with arrays and plain values.
    nlohmann::json info = nlohmann::json::parse(text, nullptr, false);
    if (!info.is_object()) {
        why = "user info is not a JSON object";
        return std::nullopt;
    }
    const auto nick = info.find("nick");
    if (nick == info.end() || !nick->is_string()) {
        why = "user info has no nickname";
        return std::nullopt;
    }
    if (!ValidNickname(nick->get_ref<const std::string&>(), why)) return std::nullopt;
    std::string country = "NOTSET", week;
    if (auto c = info.find("c"); c != info.end()) {
        if (!c->is_string() || c->get_ref<const std::string&>().size() > 8 ||
            !AllOf(c->get_ref<const std::string&>(), 8, IsWordChar)) {
            why = "user info has a bad country code";
            return std::nullopt;
        }
        country = *c;
    }
    if (auto w = info.find("w"); w != info.end()) {
        if (!w->is_string() || !ValidPeriodValue(w->get_ref<const std::string&>())) {
            why = "user info has a bad week tag";
            return std::nullopt;
        }
        week = *w;
    }
    std::int64_t medals[3] = {0, 0, 0};
    const char* names[3] = {"g", "s", "b"};
    for (int i = 0; i < 3; ++i) {
        auto m = info.find(names[i]);
        if (m == info.end()) continue;
        // An integer above the signed 64-bit range is held as unsigned and turns negative in the
        // conversion, so the first comparison refuses it.
        if (!m->is_number_integer() || m->get<std::int64_t>() < 0 || m->get<std::int64_t>() > 100000) {
            why = "user info has a bad medal count";
            return std::nullopt;
        }
        medals[i] = m->get<std::int64_t>();
    }
    return Build(country, week, medals[0], medals[1], medals[2], *nick);
}

// Does not check the nickname, so callers validate it first. Text that isn't a JSON object yields
// a default record with the new nickname; otherwise country, week and medals are carried over.
std::string RankRules::WithNick(std::string_view info, std::string_view nick) {
    nlohmann::json parsed = nlohmann::json::parse(info, nullptr, false);
    if (!parsed.is_object()) return Build("NOTSET", "", 0, 0, 0, std::string(nick));
    return Build(parsed.value("c", "NOTSET"), parsed.value("w", ""), parsed.value("g", 0), parsed.value("s", 0),
                 parsed.value("b", 0), std::string(nick));
}

} // namespace rankd
