#include "ui/RaceGameOverCell.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cstdio>

namespace lanebound {

namespace {
const engine::Color OWN_NAME(1.0f, 0.824f, 0.247f);   // yellow
const engine::Color OTHER_NAME(0.227f, 0.435f, 0.847f); // blue
} // namespace

std::string RaceGameOverCell::FormatTime(int ms) {
    ms = std::max(ms, 0);
    const int minutes = ms / 60000;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", minutes, ms / 1000 - minutes * 60, ms % 1000);
    return text;
}

void RaceGameOverCell::Set(int time, const std::string& flag, const std::string& name, int /*type*/, int /*themeId*/, bool mine) {
    if (score) score->text = FormatTime(time);
    if (country) country->spriteName = flag + "@2x";
    for (engine::UILabel* label : {playerName, playerName2}) {
        if (!label) continue;
        label->text = name;
        label->color = mine ? OWN_NAME : OTHER_NAME;
    }
}

} // namespace lanebound
