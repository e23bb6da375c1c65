// The mission records: a mission or achievement as authored (Task), how its kind counts and reads
// (TaskTemplate), and an active entry's state as the menus and the notices see it (TaskInfo).
#pragma once

#include "missions/RewardType.h"
#include "missions/TaskTarget.h"
#include "missions/TaskType.h"

#include <string>

namespace lanebound {

struct Task {
    TaskType type = TaskType::EarnCoin;
    int aim = 0;
    RewardType rewardType = RewardType::Coin;
    int rewardAmount = 0;
    std::string icon;
};

struct TaskTemplate {
    // Format texts: {0} is the aim, {1} the amount still to go.
    std::string description;
    std::string descriptionSingle;
    std::string ultraShortDescription;
    std::string ultraShortDescriptionSingle;
    TaskTarget taskTarget = TaskTarget::EarnCoin;
    // Counts within one run only.
    bool singleRun = false;
    // Done when the value stays at or below the aim.
    bool completeIfLess = false;
    // Done only when the value equals the aim.
    bool completeIfEqual = false;
};

struct TaskInfo {
    Task task;
    TaskTemplate taskTemplate;
    int progress = 0;
    bool complete = false;
};

} // namespace lanebound
