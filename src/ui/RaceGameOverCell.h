// One row of the race result screen: the runner's place, name (yellow for the player, blue for an
// opponent) and race time (mm:ss:cc, the milliseconds' remainder shown as given).
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Transform;
class UILabel;
class UISprite;
} // namespace engine

namespace lanebound {

class RaceGameOverCell : public engine::Component {
public:
    // score: the race time in milliseconds; type and themeId: the character shown (the row names it).
    void Set(int score, const std::string& country, const std::string& name, int type, int themeId, bool mine);
    // "{0:00}:{1:00}:{2:00}": minutes, seconds and the millisecond remainder.
    static std::string FormatTime(int ms);

    engine::Transform* model = nullptr;
    engine::UILabel* score = nullptr;
    engine::UILabel* playerName = nullptr;
    engine::UILabel* playerName2 = nullptr;
    engine::UISprite* country = nullptr;
};

} // namespace lanebound
