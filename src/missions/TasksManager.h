// Where game events reach the missions: every report is passed on to the listeners of
// OnPlayerDidThis, and progress resets to those of OnRemoveProgressForThis.
#pragma once

#include "missions/TaskTarget.h"

#include "engine/core/Event.h"

namespace lanebound {

class TasksManager {
public:
    static TasksManager& Instance();

    // The player did `target` `amount` times.
    void PlayerDidThis(TaskTarget target, int amount) { OnPlayerDidThis.Invoke(target, amount); }
    // Every incomplete mission listening to `target` starts again from 0.
    void RemoveProgressForThis(TaskTarget target) { OnRemoveProgressForThis.Invoke(target); }
    // True when a mission of the current set listens to `target` and is not done; without mission
    // sets, never.
    bool IsTaskTargetActive(TaskTarget /*target*/) const { return false; }

    engine::Event<TaskTarget, int> OnPlayerDidThis;
    engine::Event<TaskTarget> OnRemoveProgressForThis;
};

} // namespace lanebound
