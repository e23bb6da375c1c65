// The mission popup ("Task_Popup"): the mission panel on its own, opened once on the main menu for
// a player who has not found the missions after a few runs, with a check box per mission that
// ticks, one a frame, for those done.
#pragma once

#include "ui/UIBaseScreen.h"

#include <vector>

namespace engine {
class UIButton;
class UISprite;
} // namespace engine

namespace lanebound {

class TaskPopup : public UIBaseScreen {
public:
    static constexpr const char* SCREEN_NAME = "Task_Popup";

    void Awake() override;
    void Show() override;
    void Update() override;

    std::vector<engine::UISprite*> checkboxes;
    engine::UIButton* closeButton = nullptr;

private:
    // Check boxes ticked so far; -1 until the frame after the popup opened.
    int _ticked = -1;
};

} // namespace lanebound
