// Where game events reach the missions. Mission sets and progress build on this; so far every
// report is passed on to the listeners of OnPlayerDidThis.
#pragma once

#include "missions/TaskTarget.h"

#include "engine/core/Event.h"

namespace lanebound {

class TasksManager {
public:
    static TasksManager& Instance();

    // The player did `target` `amount` times.
    void PlayerDidThis(TaskTarget target, int amount) { OnPlayerDidThis.Invoke(target, amount); }

    engine::Event<TaskTarget, int> OnPlayerDidThis;
};

} // namespace lanebound
