/*
 * Counts completions through two event subscriptions held for the object's lifetime; ToJson joins
 * those counts with state read from the managers at the moment it is called.
 */
#include "bot/MissionTally.h"

#include "missions/TasksManager.h"
#include "profile/GameDataInfo.h"

#include <nlohmann/json.hpp>

namespace lanebound {

MissionTally::MissionTally() {
    TasksManager& missions = TasksManager::Instance();
    _entry = missions.OnEntryCompleted.Subscribe([this](int index, TaskTarget target) {
        // Indices from MISSIONS_PER_SET up are achievements, which ToJson counts by itself.
        if (index < TasksManager::MISSIONS_PER_SET) ++missionsByTarget[std::string(TaskTargetName(target))];
    });
    _set = missions.onTaskSetComplete.Subscribe([this] { ++setsCompleted; });
}

// Both handlers capture this, so they must not outlive the tally.
MissionTally::~MissionTally() {
    TasksManager& missions = TasksManager::Instance();
    missions.OnEntryCompleted.Unsubscribe(&_entry);
    missions.onTaskSetComplete.Unsubscribe(&_set);
}

std::string MissionTally::ToJson() const {
    TasksManager& missions = TasksManager::Instance();
    int achieved = 0;
    int underWay = 0;
    const int count = static_cast<int>(missions.combinedArray().size());
    for (int i = TasksManager::MISSIONS_PER_SET; i < count; ++i) {
        const TaskInfo info = missions.GetTaskInfo(i);
        // A complete entry is never also under way; one with zero progress counts in neither.
        if (info.complete) ++achieved;
        else if (info.progress > 0) ++underWay;
    }
    // ordered_json writes the keys in the order assigned here.
    nlohmann::ordered_json j;
    j["sets_completed"] = setsCompleted;
    j["missions_completed"] = missionsByTarget;
    j["current_set"] = missions.currentTaskSet();
    j["multiplier"] = GameDataInfo::Instance().rawMultiplier();
    j["achievements_completed"] = achieved;
    j["achievements_in_progress"] = underWay;
    return j.dump();
}

} // namespace lanebound
