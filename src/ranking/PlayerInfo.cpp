/*
 * Writes a standings row as comma-separated text and reads it back. Separators in the name and
 * country are replaced when writing, so the split by commas finds the same four parts.
 */
#include "ranking/PlayerInfo.h"

#include <charconv>
#include <vector>

namespace lanebound {

namespace {
// Accepts only a complete integer: "12x", " 12", an empty text and a value too large for int give
// nothing.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The list's separators inside a name would split its row: they become blanks.
std::string Field(std::string text) {
    for (char& c : text) {
        if (c == ',' || c == ';') c = ' ';
    }
    return text;
}
} // namespace

std::string PlayerInfo::ToString() const {
    return Field(playerName) + "," + std::to_string(rank) + "," + std::to_string(highestScore) + "," + Field(coutryCode);
}

std::optional<PlayerInfo> PlayerInfo::Parse(const std::string& piece) {
    // Starts with one empty part, so `back()` is valid from the first character and an empty piece
    // counts as one part.
    std::vector<std::string> parts{""};
    for (char c : piece) {
        if (c == ',') parts.emplace_back();
        else parts.back() += c;
    }
    PlayerInfo info;
    if (parts.size() < 4) {
        info.hasData = false;
        return info;
    }
    std::optional<int> rank = ParseInt(parts[1]), score = ParseInt(parts[2]);
    if (!rank || !score) return std::nullopt;
    info.playerName = parts[0];
    info.rank = *rank;
    info.highestScore = *score;
    // Parts after the fourth are ignored.
    info.coutryCode = parts[3];
    return info;
}

} // namespace lanebound
