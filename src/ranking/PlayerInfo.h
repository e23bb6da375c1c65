// One row of the weekly standings, and its text form "name,rank,score,country" in the cached list.
#pragma once

#include <optional>
#include <string>

namespace lanebound {

struct PlayerInfo {
    std::string playerName;
    int rank = -1; // -1 = not ranked
    int highestScore = 0;
    std::string coutryCode;
    // False for a row read from a piece with too few parts: the cell shows dashes.
    bool hasData = true;

    std::string ToString() const;
    // A piece of the cached list: fewer than 4 parts gives a row with no values; a rank or score
    // that is not an integer gives nothing (the piece is skipped).
    static std::optional<PlayerInfo> Parse(const std::string& piece);
};

} // namespace lanebound
