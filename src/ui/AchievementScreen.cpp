/*
 * Init builds one cell per achievement at fixed row positions, and Show sorts the list by binding
 * those cells to other achievements instead of moving them. A cell's object name and position
 * therefore tell its row, not the achievement it shows. DisplayOrder works out the order from the
 * task and profile data at each call, so a reward collected since the last Show moves its
 * achievement down at the next one.
 */
#include "ui/AchievementScreen.h"

#include "missions/Achievements.h"
#include "profile/GameDataInfo.h"
#include "missions/TasksManager.h"
#include "ui/AchievementCell.h"
#include "ui/UIScreenController.h"

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cstdio>

namespace lanebound {

void AchievementScreen::Awake() {
    OnButtonClick(backButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->BackToPrevious();
    });
}

void AchievementScreen::Init() {
    UIBaseScreen::Init();
    auto* loader = world().FindService<engine::SceneLoader>();
    if (!loader || cellTemplate.name.empty()) return;
    for (int i = 0; i < Achievements::NUMBER_OF_ACHIEVEMENTS; ++i) {
        // Without a list anchor the rows hang under the screen's own transform.
        engine::GameObject* made = loader->Instantiate(cellTemplate.name, listAnchor ? listAnchor : &transform());
        if (!made) return;
        char name[8];
        std::snprintf(name, sizeof name, "%03d", i);
        made->SetName(name);
        // Rows go downwards, so y is negative: with a spacing of 66, row 3 sits at -198.
        made->transform().SetLocalPosition({0.0f, -rowSpacing * static_cast<float>(i), 0.0f});
        auto* cell = made->GetComponent<AchievementCell>();
        if (!cell) {
            engine::Log::Error("The achievementCellPrefab has no class - AchievementCell.");
            // Keeps _cells free of null pointers, which Show relies on.
            continue;
        }
        cell->Init(i, false);
        _cells.push_back(cell);
    }
}

std::vector<int> AchievementScreen::DisplayOrder() {
    TasksManager& missions = TasksManager::Instance();
    GameDataInfo& profile = GameDataInfo::Instance();
    // Group 0 is ready to collect, 1 under way and 2 collected. Of five achievements with 3 ready
    // and 1 collected, the order is 3, 0, 2, 4, 1.
    std::vector<int> groups[3];
    // Limited by the table's real size, so a shorter table yields a shorter order.
    const int count = std::min<int>(Achievements::NUMBER_OF_ACHIEVEMENTS, static_cast<int>(Achievements::achievementArray.size()));
    for (int i = 0; i < count; ++i) {
        // Tested before completion, since a collected achievement that is also complete would
        // otherwise be listed as ready.
        if (profile.GetCurrentAchievementAward(i)) groups[2].push_back(i);
        else if (missions.GetTaskInfo(i + TasksManager::MISSIONS_PER_SET).complete) groups[0].push_back(i);
        else groups[1].push_back(i);
    }
    std::vector<int> order = groups[0];
    for (int g = 1; g < 3; ++g) order.insert(order.end(), groups[g].begin(), groups[g].end());
    return order;
}

void AchievementScreen::Show() {
    UIBaseScreen::Show();
    const std::vector<int> order = DisplayOrder();
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        const bool bound = i < order.size();
        // Cells beyond the end of the order have no achievement to show and are switched off.
        _cells[i]->gameObject().SetActive(bound);
        if (!bound) continue;
        // Forced, because Init has already bound each cell to its row number.
        _cells[i]->Init(order[i], true);
        _cells[i]->RefreshUI();
    }
}

} // namespace lanebound
