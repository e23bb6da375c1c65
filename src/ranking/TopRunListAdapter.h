// The rows the standings screen shows; the profile keeps the last received list under
// "PendingTopRunList" as the rows' texts joined with ";".
#pragma once

#include "ranking/PlayerInfo.h"

#include <string>
#include <vector>

namespace lanebound {

class TopRunListAdapter {
public:
    std::vector<PlayerInfo> rows;

    std::string ToString() const;
    // Pieces that do not parse are skipped.
    static TopRunListAdapter Parse(const std::string& text);

    // The cached list of the current profile, and storing a new one into it (marks it dirty).
    static TopRunListAdapter Load();
    void Store() const;
};

} // namespace lanebound
