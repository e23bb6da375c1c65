// The accessibility popup "AccessibilityPopup", opened from the settings: reduced motion, the
// slower game speed for new players, hints kept on after the tutorial and the HUD and text scale
// (a stepper, 100 to 200 %, that the interface takes on at once), each stored in the settings
// store as it is changed.
#pragma once

#include "ui/UIBaseScreen.h"

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

namespace lanebound {

class AccessibilityPopup : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "AccessibilityPopup";

    void Awake() override;
    // Shows the values as they are stored now.
    void Show() override;
    void Refresh();

    engine::UILabel* reducedMotionLbl = nullptr;
    engine::UILabel* slowSpeedLbl = nullptr;
    engine::UILabel* keepHintsLbl = nullptr;
    engine::UIButton* reducedMotionButton = nullptr;
    engine::UIButton* slowSpeedButton = nullptr;
    engine::UIButton* keepHintsButton = nullptr;
    engine::UIButton* closeButton = nullptr;
    engine::UILabel* hudTextScaleLbl = nullptr;
    engine::UIButton* hudTextScaleDownButton = nullptr;
    engine::UIButton* hudTextScaleUpButton = nullptr;
};

} // namespace lanebound
