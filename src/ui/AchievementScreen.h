// The achievements screen ("AchievementUI"): the 20 achievements, those ready to collect first,
// then those under way, then those collected, each group in achievement order.
#pragma once

#include "ui/UIBaseScreen.h"

#include "engine/data/TemplateRef.h"

#include <vector>

namespace engine {
class Transform;
class UIButton;
} // namespace engine

namespace lanebound {

class AchievementCell;

class AchievementScreen : public UIBaseScreen {
public:
    void Awake() override;
    // Makes the 20 cells ("000" to "019") under the list anchor, one row apart.
    void Init() override;
    // Orders the cells by state and refreshes them.
    void Show() override;
    // The achievement numbers in the order the screen lists them.
    static std::vector<int> DisplayOrder();
    const std::vector<AchievementCell*>& cells() const { return _cells; }

    engine::TemplateRef cellTemplate;
    engine::Transform* listAnchor = nullptr;
    float rowSpacing = 66.0f;
    engine::UIButton* backButton = nullptr;

private:
    std::vector<AchievementCell*> _cells;
};

} // namespace lanebound
