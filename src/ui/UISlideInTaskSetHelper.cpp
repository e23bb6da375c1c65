/*
 * Fills in the slide for a completed task set, showing either a multiplier such as "x5" or the
 * super chest. SetupTaskSet chooses between them from the completed set count and from the
 * multiplier it displayed last, which it remembers between calls so that successive slides can
 * count up.
 */
#include "ui/UISlideInTaskSetHelper.h"

#include "missions/TasksManager.h"
#include "profile/GameDataInfo.h"
#include "ui/UISliderInController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

// A displayed multiplier of 0 means that none has been shown yet.
void UISlideInTaskSetHelper::Awake() {
    UISlideIn::Awake();
    _tasksInStoryLineSet = TasksManager::Instance().taskSetStoryCount() + 1;
    _displayedMultiplier = 0;
}

void UISlideInTaskSetHelper::SetupTaskSet(int multiplier) {
    gameObject().SetActive(true);
    // Once the displayed value has reached the limit the count-up is over, which lets this call
    // choose the chest.
    if (_displayedMultiplier == _tasksInStoryLineSet) _multiplierIsIncrementing = false;
    const bool superChestNow =
        GameDataInfo::Instance().CompletedMissionSets() > _tasksInStoryLineSet && !_multiplierIsIncrementing;
    if (superChestNow) {
        if (superChest) {
            superChest->SetActive(true);
            superChest->transform().SetLocalPosition({-52.0f, 0.0f, 0.0f});
        }
        if (rewardLabel) rewardLabel->gameObject().SetActive(false);
        if (rewardShadowLabel) rewardShadowLabel->gameObject().SetActive(false);
    } else {
        int shown = multiplier;
        if (multiplier < _tasksInStoryLineSet) {
            const UISliderInController* controller = UISliderInController::Instance();
            // Slides still counted by the controller are subtracted: multiplier 5 with 2 slide-ins
            // shows x3.
            shown = multiplier - (controller ? controller->NumberOfTaskSetSlideIns() : 0);
            _multiplierIsIncrementing = true;
        } else if (_displayedMultiplier != 0) {
            // Continues from the last value shown. With a limit of 30, multiplier 30 after a
            // displayed 28 gives 30 - (29 - 28) = 29, and the next call gives 30.
            shown = multiplier - ((_tasksInStoryLineSet - 1) - _displayedMultiplier);
        }
        _displayedMultiplier = shown;
        for (engine::UILabel* line : {rewardLabel, rewardShadowLabel}) {
            if (!line) continue;
            line->gameObject().SetActive(true);
            line->text = "x" + std::to_string(shown);
        }
        if (superChest) superChest->SetActive(false);
    }
    if (label) label->text = "Task Set\ncomplete";
    if (coinLabel) coinLabel->gameObject().SetActive(false);
    if (background) background->width = backgroundWidth;
}

} // namespace lanebound
