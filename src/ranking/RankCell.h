// One cell of the standings: band icon, rank, name, score and country flag. The player's own
// cell shows "100+" for an unranked row and dashes with the player's own flag without data.
#pragma once

#include "ranking/PlayerInfo.h"

#include <glm/glm.hpp>
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

namespace lanebound {

class RankCell : public engine::Component {
public:
    engine::UISprite* bandIcon = nullptr;
    engine::UILabel* rankLabel = nullptr;
    engine::UILabel* nameLabel = nullptr;
    engine::UILabel* scoreLabel = nullptr;
    engine::UISprite* flag = nullptr;
    // The flag's country code in letters, for builds without flag pictures.
    engine::UILabel* flagLabel = nullptr;
    // The band icons' tints, as the cell template sets them.
    glm::vec4 goldColor{1.0f, 0.8f, 0.2f, 1.0f};
    glm::vec4 silverColor{0.8f, 0.82f, 0.86f, 1.0f};
    glm::vec4 bronzeColor{0.8f, 0.5f, 0.25f, 1.0f};
    bool isOwnCell = false;

    // "icon_gold" for ranks up to 3, "icon_silver" for 4–10, "icon_bronze" above.
    static const char* BandIcon(int rank);
    // A row of the list; without data the cell shows dashes and hides itself.
    void Show(const PlayerInfo& row);
    // The player's own row (nullptr: no data yet).
    void ShowOwn(const PlayerInfo* row, const std::string& ownCountry);
    // A band header: "GOLD", "SILVER" or "BRONZE" for the header ranks -1, -2, -3.
    void ShowHeader(int headerRank);

private:
    void SetFlag(const std::string& country);
};

} // namespace lanebound
