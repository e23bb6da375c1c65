// The pause screen "PauseUI": showing it pauses the run; resume returns to the in-run display
// (whose countdown lifts the pause), the menu button leaves the run.
#pragma once

#include "ui/UIBaseScreen.h"

#include <string>

namespace engine {
class UIButton;
}

namespace lanebound {

class PauseScreen : public UIBaseScreen {
public:
    // Wires the two buttons.
    void Awake() override;
    // Pauses the game, counts the time spent in one lane and points resume at the mode's display.
    void Show() override;

    // Back to the in-run display of the current mode.
    void ResumeOnClick();
    // Leaves the run for the main menu.
    void MenuOnClick();
    const std::string& ResumeTarget() const { return _resumeTarget; }

    engine::UIButton* resumeButton = nullptr;
    engine::UIButton* menuButton = nullptr;

private:
    std::string _resumeTarget = "IngameUI";
};

} // namespace lanebound
