// One row of the race result screen: the runner's place, name (yellow for the player, blue for an
// opponent), race time (mm:ss:cc, the milliseconds' remainder shown as given) and the runner's
// character in its look, standing at the row's model anchor.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <string>

namespace engine {
class Transform;
class UILabel;
class UIRoot;
class UISprite;
} // namespace engine

namespace lanebound {

class MenuAvatar;

class RaceGameOverCell : public engine::Component {
public:
    // The figure's height on the canvas, its feet at the anchor.
    static constexpr float FIGURE_HEIGHT = 150.0f;

    // score: the race time in milliseconds; type and themeId: the character shown at the anchor
    // (an unknown character shows none).
    void Set(int score, const std::string& country, const std::string& name, int type, int themeId, bool mine);
    // Takes the row's figure away.
    void ClearModel();
    // The row's figure while it is shown, else nullptr.
    MenuAvatar* Figure() const;
    // The figure follows the anchor.
    void LateUpdate() override;
    void OnDestroy() override;
    // "{0:00}:{1:00}:{2:00}": minutes, seconds and the millisecond remainder.
    static std::string FormatTime(int ms);

    engine::Transform* model = nullptr;
    engine::UILabel* score = nullptr;
    engine::UILabel* playerName = nullptr;
    engine::UILabel* playerName2 = nullptr;
    engine::UISprite* country = nullptr;

private:
    void PlaceFigure();

    engine::WeakRef<MenuAvatar> _figure;
    engine::WeakRef<engine::UIRoot> _root;
    std::string _modelName;
    int _theme = 0;
};

} // namespace lanebound
