// Where game events reach the missions. The player always has a set of three missions (entries
// 0-2 of the active list) and 20 achievements beside them (entries 3-22); every report adds its
// amount to the entries listening to its target by their template's rule, stores the progress
// through TasksLinks::Store() and completes the entries that reach their aim. A completed set
// moves the player to the next one, which raises the score multiplier; sets after the storyline
// also pay a silver chest.
#pragma once

#include "missions/Task.h"
#include "missions/TaskTarget.h"

#include "engine/core/Event.h"

#include <optional>
#include <string>
#include <vector>

namespace lanebound {

class TasksManager {
public:
    static constexpr int MISSIONS_PER_SET = 3;

    static TasksManager& Instance();

    // The player did `target` `magnitude` times (or reached that value); `taskToIgnore` is an
    // entry left out (-1: none).
    void PlayerDidThis(TaskTarget target, int magnitude, int taskToIgnore = -1);
    // Every incomplete entry listening to `target` starts again from 0 (stored and in this run).
    void RemoveProgressForThis(TaskTarget target);
    // The same for one entry.
    void ResetProgressForTaskIndex(int index);
    // The runner landed at `localHeight`: below 1.0 the coins-in-the-air count starts again.
    void OnChangeIsCharacterOnGround(float localHeight);
    // True when the first entry listening to `target` has not reached its aim; false when none listens.
    bool IsTaskTargetActive(TaskTarget target);
    // An entry's record, stored progress and completion; an incomplete single-run entry shows this
    // run's progress during a run.
    TaskInfo GetTaskInfo(int index);
    std::vector<TaskInfo> GetTaskInfo();
    // Marks a mission of the current set done and completes it.
    void SkipTask(int index);

    // A run is under way: single-run entries count. Ending a run completes the single-run
    // "stay at or below" missions that held (unless the run is left from the pause screen),
    // reports the time in one lane and forgets the run's progress.
    bool inRun() const { return _currentRunProgress.has_value(); }
    void SetInRun(bool value);

    // The profile's current set; writing a different value clamps it to the sets there are and
    // starts that set at zero progress, without rewards.
    int currentTaskSet();
    void SetCurrentTaskSet(int set);
    // When the menus start: a set whose three missions are all done (a session that ended right
    // after) is moved past.
    void RepairCompletedSet();
    int taskSetCount();
    int taskSetStoryCount();
    // A mission set is current (the set files loaded and the current set exists).
    bool HasCurrentSet();

    const std::vector<std::vector<Task>>& tasks();
    const std::vector<Task>& combinedArray();
    const std::vector<TaskTemplate>& templates();

    // A mission of the current set completed: its short text.
    engine::Event<std::string> onTaskComplete;
    // The current set completed (the next one is current when this fires).
    engine::Event<> onTaskSetComplete;
    // Any entry completed (missions and achievements): its index and target, for the records.
    engine::Event<int, TaskTarget> OnEntryCompleted;
    // Every report and every reset as it arrives, before it is counted.
    engine::Event<TaskTarget, int> OnPlayerDidThis;
    engine::Event<TaskTarget> OnRemoveProgressForThis;

private:
    TasksManager() = default;

    // Builds the set list when the data changed and the active lists when the set changed; a new
    // player starts set 0.
    void EnsureBuilt();
    bool IsComplete(int index) const;
    int StoredProgress(int index) const;
    void StoreProgress(int index, int value);
    void Complete(int index, float completedFactor, bool sendEvenIfInRun);
    void CompleteSet();
    void EndRun();

    std::vector<std::vector<Task>> _tasks;
    std::vector<Task> _combinedArray;
    std::vector<TaskTemplate> _templates;
    int _dataGeneration = -1;
    int _achievementGeneration = -1;
    int _currentTaskSetLoaded = -1;
    int _currentTaskTemplateSetLoaded = -1;
    bool _hasSet = false;
    std::optional<std::vector<int>> _currentRunProgress;
    bool _loggedNoTemplates = false;
};

} // namespace lanebound
