/*
 * Converts the standings between rows and the single text the profile keeps.
 */
#include "ranking/TopRunListAdapter.h"

#include "profile/GameDataInfo.h"

namespace lanebound {

std::string TopRunListAdapter::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) text += ";";
        text += rows[i].ToString();
    }
    return text;
}

TopRunListAdapter TopRunListAdapter::Parse(const std::string& text) {
    TopRunListAdapter list;
    if (text.empty()) return list;
    std::size_t start = 0;
    // Each round takes the piece up to the next ";" or the end. For "a;b" the starts are 0 and 2;
    // the next, 4, lies past the size of 3 and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        if (std::optional<PlayerInfo> row = PlayerInfo::Parse(text.substr(start, end - start))) list.rows.push_back(*row);
        start = end + 1;
    }
    return list;
}

TopRunListAdapter TopRunListAdapter::Load() { return Parse(GameDataInfo::Instance().PendingTopRunList()); }

void TopRunListAdapter::Store() const { GameDataInfo::Instance().SetPendingTopRunList(ToString()); }

} // namespace lanebound
