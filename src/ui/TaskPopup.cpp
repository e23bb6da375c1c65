/*
 * Resets a set of check boxes on each show, then ticks those of finished missions one per frame.
 * Show and Update share _ticked, the index of the next box to look at; its -1 makes the first
 * Update do nothing but start the walk.
 */
#include "ui/TaskPopup.h"

#include "missions/TasksManager.h"
#include "ui/UIScreenController.h"

#include "engine/render/Color.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

namespace {
constexpr engine::Color TICKED = engine::Color::FromBytes(0x2E, 0xB8, 0x4C, 255);
constexpr engine::Color EMPTY = engine::Color::FromBytes(0x3A, 0x44, 0x58, 255);
} // namespace

void TaskPopup::Awake() {
    OnButtonClick(closeButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->ClosePopup();
    });
}

void TaskPopup::Show() {
    UIBaseScreen::Show();
    for (engine::UISprite* box : checkboxes) {
        if (box) box->color = EMPTY;
    }
    _ticked = -1;
}

// Frame 1 after opening: nothing; then each frame the next done mission's box ticks.
void TaskPopup::Update() {
    if (_ticked < 0) {
        _ticked = 0;
        return;
    }
    TasksManager& missions = TasksManager::Instance();
    // Unfinished missions and null boxes are passed over within the same frame. With missions 0
    // and 2 done, one frame ticks box 0 and the next ticks box 2.
    while (_ticked < static_cast<int>(checkboxes.size()) && _ticked < TasksManager::MISSIONS_PER_SET) {
        const int i = _ticked++;
        if (!missions.GetTaskInfo(i).complete || !checkboxes[static_cast<std::size_t>(i)]) continue;
        checkboxes[static_cast<std::size_t>(i)]->color = TICKED;
        return;
    }
}

} // namespace lanebound
