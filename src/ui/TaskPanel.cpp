/*
 * Keeps a panel of the current missions, the set's progress and the next reward in step with the
 * task manager. Update compares the manager's state with a copy of what was last shown, and only a
 * difference leads to Refresh, which rewrites every label and renews the copy. OnEnable places the
 * panel for the screen it sits on and refreshes it, which also gives the copy its size before
 * Update reads it.
 */
#include "ui/TaskPanel.h"

#include "game/Game.h"
#include "missions/TaskText.h"
#include "missions/TasksLinks.h"
#include "missions/TasksManager.h"
#include "profile/GameDataInfo.h"
#include "ui/UIScreenController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <cmath>

namespace lanebound {

namespace {
// Lets Refresh write to labels that a layout leaves out.
void SetText(engine::UILabel* label, const std::string& text) {
    if (label) label->text = text;
}
} // namespace

void TaskPanel::Awake() {
    if (achievementsButton) {
        achievementsButton->OnClick.Subscribe([](engine::UIButton&) {
            if (UIScreenController* screens = UIScreenController::Instance()) screens->PushScreen("AchievementUI");
        });
    }
}

void TaskPanel::OnEnable() {
    if (engine::Transform* parent = transform().Parent()) {
        const std::string& screen = parent->gameObject().Name();
        auto at = placement.find(screen);
        // A parent with no entry leaves the panel where it is.
        if (at != placement.end()) transform().SetLocalPosition(at->second);
    }
    _shownSet = -2;
    Refresh();
}

void TaskPanel::Update() {
    if (achievementsButton) {
        const Game* game = Game::Instance();
        // Without a game the panel counts as being in the menu, so the button shows.
        const bool inMenu = !game || game->IsInTopMenu.Get();
        // Switched only on a change, not every frame.
        if (achievementsButton->gameObject().ActiveSelf() != inMenu) achievementsButton->gameObject().SetActive(inMenu);
    }
    TasksManager& missions = TasksManager::Instance();
    bool changed = missions.currentTaskSet() != _shownSet;
    // Stops at the first difference, as one is enough to rewrite the whole panel.
    for (int i = 0; i < TasksManager::MISSIONS_PER_SET && !changed; ++i) {
        const TaskInfo info = missions.GetTaskInfo(i);
        changed = info.complete != _shownDone[static_cast<std::size_t>(i)] ||
                  info.progress != _shownProgress[static_cast<std::size_t>(i)];
    }
    if (changed) Refresh();
}

void TaskPanel::Refresh() {
    TasksManager& missions = TasksManager::Instance();
    _shownSet = missions.currentTaskSet();
    // Both lists get one entry per mission, even when there is no current set, because Update
    // indexes them without a size check.
    _shownDone.assign(TasksManager::MISSIONS_PER_SET, false);
    _shownProgress.assign(TasksManager::MISSIONS_PER_SET, 0);
    int done = 0;
    for (int i = 0; i < TasksManager::MISSIONS_PER_SET; ++i) {
        const TaskInfo info = missions.GetTaskInfo(i);
        _shownDone[static_cast<std::size_t>(i)] = info.complete;
        _shownProgress[static_cast<std::size_t>(i)] = info.progress;
        engine::UILabel* label = i < static_cast<int>(missionLabels.size()) ? missionLabels[static_cast<std::size_t>(i)] : nullptr;
        engine::UILabel* number = i < static_cast<int>(numberLabels.size()) ? numberLabels[static_cast<std::size_t>(i)] : nullptr;
        // Without a current set the texts are emptied and nothing counts as done, so the progress
        // below comes out as 0 %.
        if (!missions.HasCurrentSet()) {
            SetText(label, "");
            SetText(number, "");
            continue;
        }
        if (info.complete) {
            ++done;
            SetText(label, TaskText::ShortDescription(info));
            // A finished mission is dimmed and loses its number.
            if (label) label->alpha = 0.5f;
            SetText(number, "");
            continue;
        }
        // The one-of-each mission counts the kinds not yet picked up in this run.
        const int remaining = info.taskTemplate.taskTarget == TaskTarget::OneOfEachPowerup
                                  ? TasksLinks::Run().PowerupKindsNotPickedUp()
                                  : info.task.aim - info.progress;
        // For ordinary missions the remaining count is the aim less the progress: an aim of 50
        // with 20 reached passes 30.
        SetText(label, TaskText::Description(info, remaining));
        // The same label may have been dimmed for a finished mission of the last set, so full
        // strength has to be restored.
        if (label) label->alpha = 1.0f;
        SetText(number, std::to_string(i + 1));
    }
    // The cast matters: integer division would give 0 for every unfinished set.
    const float fraction = static_cast<float>(done) / TasksManager::MISSIONS_PER_SET;
    if (progressFill) {
        progressFill->width = progressWidth * fraction;
        // Hidden while nothing is done, so no sprite of zero width is left on view.
        progressFill->visible = done > 0;
    }
    // Rounded to the nearest percent: a fraction of two thirds reads as 67.
    SetText(progressLabel, std::to_string(static_cast<int>(std::lround(fraction * 100.0f))) + " %   DONE");
    GameDataInfo& profile = GameDataInfo::Instance();
    SetText(setLabel, "TASK SET Number " + std::to_string(profile.CompletedMissionSets()));
    const int multiplier = profile.rawMultiplier();
    // Below the maximum the reward is the next multiplier, so a multiplier of 4 shows "x5". From
    // the maximum on there is no next one, and the chest takes the place of the goal texts.
    const bool top = multiplier >= MAX_MULTIPLIER;
    SetText(rewardTopLabel, top ? "Super" : "Score");
    SetText(rewardBottomLabel, top ? "Chest" : "Multiplier");
    SetText(goalLabel, top ? "" : "x" + std::to_string(multiplier + 1));
    SetText(goalCaptionLabel, top ? "" : "Score");
    // Set on every refresh, so the chest also goes away again if the multiplier is below the
    // maximum.
    if (superChest) superChest->SetActive(top);
}

} // namespace lanebound
