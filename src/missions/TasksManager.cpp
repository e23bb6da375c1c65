/*
 * Counts what the player does against the three missions of the current set and the achievements,
 * which share one index: 0 to 2 for the missions, 3 on for the achievements. PlayerDidThis adds a
 * report to the stored progress or, for single-run entries, to the run's own list, and calls
 * Complete when an aim is met; once all three missions are complete the next set takes over.
 * EnsureBuilt runs before the lists are used and rebuilds them after a data load or a change of
 * set. SetInRun opens and closes a run, and closing settles the entries that reward staying below
 * an amount.
 */
#include "missions/TasksManager.h"

#include "missions/Achievements.h"
#include "missions/TaskText.h"
#include "missions/TasksData.h"
#include "missions/TasksLinks.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

namespace lanebound {

namespace {

TasksStore& Store() { return TasksLinks::Store(); }

// Saturates instead of overflowing: 2147483647 plus 1 stays 2147483647.
int AddClamped(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Stands in the mission slots when there is no current set: listens to nothing ever reported.
Task NoMission() {
    Task task;
    task.type = TaskType::None;
    return task;
}

// Needed because the empty template counts coins, which would make an empty slot react to
// EarnCoin.
TaskTemplate NoTemplate() {
    TaskTemplate none;
    none.taskTarget = TaskTarget::None;
    return none;
}

} // namespace

TasksManager& TasksManager::Instance() {
    static TasksManager manager;
    return manager;
}

void TasksManager::EnsureBuilt() {
    const int generation = TasksData::Generation();
    if (generation != _dataGeneration) {
        _tasks = TasksData::AllSets();
        _dataGeneration = generation;
        _currentTaskSetLoaded = _currentTaskTemplateSetLoaded = -1;
        _loggedNoTemplates = false;
    }
    // First start: set 0 begins with zeroed progress, unless no set was loaded.
    if (Store().CurrentMissionSet() < 0 && !_tasks.empty()) {
        Store().InitCurrentTaskSet(0, static_cast<int>(_tasks.front().size()), true);
    }
    const int set = Store().CurrentMissionSet();
    if (set == _currentTaskSetLoaded && Achievements::Generation() == _achievementGeneration &&
        set == _currentTaskTemplateSetLoaded && _combinedArray.size() >= MISSIONS_PER_SET) {
        return;
    }
    _hasSet = set >= 0 && set < static_cast<int>(_tasks.size());
    _combinedArray.clear();
    _templates.clear();
    // The three slots are filled even without a set, as achievement indexes start at 3.
    for (int i = 0; i < MISSIONS_PER_SET; ++i) {
        _combinedArray.push_back(_hasSet ? _tasks[static_cast<std::size_t>(set)][static_cast<std::size_t>(i)] : NoMission());
    }
    const std::vector<Task>& achievements = Achievements::achievementArray;
    _combinedArray.insert(_combinedArray.end(), achievements.begin(),
                          achievements.begin() + static_cast<std::ptrdiff_t>(
                                                     std::min<std::size_t>(achievements.size(), Achievements::NUMBER_OF_ACHIEVEMENTS)));
    for (std::size_t i = 0; i < _combinedArray.size(); ++i) {
        _templates.push_back(i < MISSIONS_PER_SET && !_hasSet ? NoTemplate() : TasksData::TemplateFor(_combinedArray[i].type));
    }
    // A run under way keeps its counts by index; added entries start at 0.
    if (_currentRunProgress) _currentRunProgress->resize(_combinedArray.size(), 0);
    _currentTaskSetLoaded = _currentTaskTemplateSetLoaded = set;
    _achievementGeneration = Achievements::Generation();
}

int TasksManager::StoredProgress(int index) const { return Store().GetCurrentTaskProgress(index); }

void TasksManager::StoreProgress(int index, int value) { Store().SetCurrentTaskProgress(index, value); }

// Complete means stored progress equal to the aim, not past it, which is why a completion stores
// the aim itself: an aim of 10 reached with 12 is stored as 10.
bool TasksManager::IsComplete(int index) const {
    if (index < MISSIONS_PER_SET && !_hasSet) return false;
    return StoredProgress(index) == _combinedArray[static_cast<std::size_t>(index)].aim;
}

void TasksManager::PlayerDidThis(TaskTarget target, int magnitude, int taskToIgnore) {
    // Listeners hear of the report even when no template is loaded and nothing can be counted.
    OnPlayerDidThis.Invoke(target, magnitude);
    EnsureBuilt();
    if (!TasksData::HasTemplates()) {
        if (!_loggedNoTemplates) engine::Log::Error("currentTemplates == null");
        _loggedNoTemplates = true;
        return;
    }
    // A set completed by this report hands over to the next set, whose missions do not count it.
    const int set = Store().CurrentMissionSet();
    for (int i = 0; i < static_cast<int>(_combinedArray.size()); ++i) {
        const TaskTemplate& t = _templates[static_cast<std::size_t>(i)];
        // Outside a run, single-run entries drop out here, before their place in the run's list is
        // looked up.
        if (i == taskToIgnore || (t.singleRun && !inRun()) || t.taskTarget != target) continue;
        if (i < MISSIONS_PER_SET && Store().CurrentMissionSet() != set) continue;
        if (IsComplete(i)) continue;
        const int aim = _combinedArray[static_cast<std::size_t>(i)].aim;
        // t and run point into lists that Complete may rebuild, so they are not used after it.
        int* run = t.singleRun ? &(*_currentRunProgress)[static_cast<std::size_t>(i)] : nullptr;
        const int progress = run ? *run : StoredProgress(i);
        const int next = AddClamped(progress, magnitude);
        // For amounts that have to come down: with aim 10, progress 15 and a report of -5 gives 10
        // and completes. Progress already at or below the aim does not complete here; EndRun
        // settles that for single-run entries.
        if (t.completeIfLess) {
            if (run) *run = next;
            if (progress <= aim) continue;
            if (next <= aim) {
                StoreProgress(i, aim);
                Complete(i, 1.0f, false);
            } else if (!run) {
                StoreProgress(i, next);
            }
        } else if (t.completeIfEqual) {
            // This target reports a full amount: with aim 50, a report of 49 changes nothing and
            // one of 50 completes.
            const int value = target == TaskTarget::GetExactlyAmountOfCoins ? magnitude : next;
            if (value == aim) {
                StoreProgress(i, aim);
                Complete(i, 1.0f, false);
            }
        } else {
            if (run) *run = next;
            if (progress >= aim) continue;
            if (next >= aim) {
                StoreProgress(i, aim);
                Complete(i, 1.0f, false);
            } else if (!run) {
                // A single-run mission's stored progress only changes when it completes.
                StoreProgress(i, next);
            }
        }
    }
}

void TasksManager::RemoveProgressForThis(TaskTarget target) {
    OnRemoveProgressForThis.Invoke(target);
    EnsureBuilt();
    for (int i = 0; i < static_cast<int>(_templates.size()); ++i) {
        if (_templates[static_cast<std::size_t>(i)].taskTarget == target) ResetProgressForTaskIndex(i);
    }
}

void TasksManager::ResetProgressForTaskIndex(int index) {
    EnsureBuilt();
    // The range check comes before IsComplete, which indexes the list unchecked.
    if (index < 0 || index >= static_cast<int>(_combinedArray.size()) || IsComplete(index)) return;
    if (index < MISSIONS_PER_SET && !_hasSet) return;
    if (StoredProgress(index) != 0) StoreProgress(index, 0);
    if (_currentRunProgress) (*_currentRunProgress)[static_cast<std::size_t>(index)] = 0;
}

void TasksManager::OnChangeIsCharacterOnGround(float localHeight) {
    if (localHeight < 1.0f) RemoveProgressForThis(TaskTarget::EarnCoinWithoutTouchingGround);
}

// The first entry with the target decides, missions before achievements; a later one is not
// consulted.
bool TasksManager::IsTaskTargetActive(TaskTarget target) {
    EnsureBuilt();
    for (int i = 0; i < static_cast<int>(_templates.size()); ++i) {
        if (_templates[static_cast<std::size_t>(i)].taskTarget == target) return !IsComplete(i);
    }
    return false;
}

TaskInfo TasksManager::GetTaskInfo(int index) {
    EnsureBuilt();
    TaskInfo info;
    if (index < 0 || index >= static_cast<int>(_combinedArray.size())) return info;
    const auto at = static_cast<std::size_t>(index);
    info.task = _combinedArray[at];
    info.taskTemplate = _templates[at];
    info.progress = StoredProgress(index);
    info.complete = IsComplete(index);
    // In a run, an unfinished single-run entry shows the run's count; a finished one shows the
    // stored aim.
    if (!info.complete && info.taskTemplate.singleRun && _currentRunProgress) info.progress = (*_currentRunProgress)[at];
    return info;
}

std::vector<TaskInfo> TasksManager::GetTaskInfo() {
    EnsureBuilt();
    std::vector<TaskInfo> all;
    for (int i = 0; i < static_cast<int>(_combinedArray.size()); ++i) all.push_back(GetTaskInfo(i));
    return all;
}

// Takes the same path as an earned completion, so listeners are told and the set may move on;
// achievements cannot be skipped.
void TasksManager::SkipTask(int index) {
    EnsureBuilt();
    if (index < 0 || index >= MISSIONS_PER_SET || !_hasSet || IsComplete(index)) return;
    StoreProgress(index, _combinedArray[static_cast<std::size_t>(index)].aim);
    Complete(index, 1.0f, false);
}

// The caller stores the aim first, because the check for a finished set below reads stored
// progress. A factor other than exactly 1 does nothing.
void TasksManager::Complete(int index, float completedFactor, bool sendEvenIfInRun) {
    if (completedFactor != 1.0f) return;
    if (index >= MISSIONS_PER_SET) {
        if (index - MISSIONS_PER_SET >= Achievements::NUMBER_OF_ACHIEVEMENTS ||
            index >= static_cast<int>(_combinedArray.size())) {
            if (!inRun() || sendEvenIfInRun) engine::Log::Error("Tasks.Complete: achievement index is out of bounds");
            return;
        }
        // Achievements are paid when the player collects them on the achievements screen.
        OnEntryCompleted.Invoke(index, _templates[static_cast<std::size_t>(index)].taskTarget);
        return;
    }
    if (onTaskComplete.Count() > 0) onTaskComplete.Invoke(TaskText::ShortDescription(GetTaskInfo(index)));
    OnEntryCompleted.Invoke(index, _templates[static_cast<std::size_t>(index)].taskTarget);
    for (int i = 0; i < MISSIONS_PER_SET; ++i) {
        if (!IsComplete(i)) return;
    }
    CompleteSet();
}

//   1. the run's progress of the three missions is cleared
//   2. beyond the storyline: a silver chest into the stock, counted as a chest of this run
//   3. the next set (after the last one, the first repeatable set) starts at zero progress and the
//      completed-set count goes up: the multiplier follows the set
//   4. onTaskSetComplete
void TasksManager::CompleteSet() {
    // The next set can start within the same run, so its single-run missions must not inherit
    // these counts; those of the achievements stay.
    if (_currentRunProgress) std::fill_n(_currentRunProgress->begin(), MISSIONS_PER_SET, 0);
    const int set = Store().CurrentMissionSet();
    // Storyline sets come first, so with 10 sets of which 4 repeat, sets 6 to 9 pay a chest.
    if (set >= taskSetStoryCount()) {
        Store().AddSilverChest();
        TasksLinks::Run().AddRunChestPickup();
    }
    const int count = taskSetCount();
    int next = set + 1;
    // With 10 sets of which 4 repeat, set 9 leads to 9 - 4 + 1 = 6. With no repeatable set the
    // number moves past the end and the slots hold no missions.
    if (set == count - 1 && !TasksData::repeatableTasks.empty()) {
        next = set - static_cast<int>(TasksData::repeatableTasks.size()) + 1;
    }
    // Read before the set changes, because the default store derives a count still at 0 from the
    // current set: finishing set 0 reads 1 and stores 2, while after the switch it would come to
    // 3.
    Store().SetTaskCompletedSum(AddClamped(Store().taskCompletedSum(), 1));
    const int missions = next >= 0 && next < count ? static_cast<int>(_tasks[static_cast<std::size_t>(next)].size()) : 0;
    Store().InitCurrentTaskSet(next, missions, true);
    // A single repeatable set follows itself: its missions start again all the same.
    if (next == set) {
        // The default store's InitCurrentTaskSet leaves an unchanged set alone, so the zeros are
        // written here.
        for (int i = 0; i < MISSIONS_PER_SET; ++i) StoreProgress(i, 0);
    }
    // Rebuilds first, so that listeners of the event find the new set in place.
    EnsureBuilt();
    onTaskSetComplete.Invoke();
}

// A new start drops the counts of a run still open; ending when none is open does nothing.
void TasksManager::SetInRun(bool value) {
    EnsureBuilt();
    if (value) {
        _currentRunProgress = std::vector<int>(_combinedArray.size(), 0);
        return;
    }
    if (_currentRunProgress) EndRun();
}

//   1. unless the run is left from the pause screen: single-run "stay at or below" entries that
//      stayed below their aim complete
//   2. the time in one lane is reported, then its progress starts again
//   3. single-run "stay at or below" achievements that stayed below their aim store it (even when
//      the run is left from the pause screen)
//   4. the run's progress is forgotten
void TasksManager::EndRun() {
    // Strictly below: with aim 100, a run count of 99 holds and 100 does not.
    const auto heldBelow = [this](int i) {
        const TaskTemplate& t = _templates[static_cast<std::size_t>(i)];
        return t.singleRun && t.completeIfLess &&
               (*_currentRunProgress)[static_cast<std::size_t>(i)] < _combinedArray[static_cast<std::size_t>(i)].aim;
    };
    if (!TasksLinks::Run().PauseScreenOnTop()) {
        const int set = Store().CurrentMissionSet();
        for (int i = 0; i < static_cast<int>(_combinedArray.size()); ++i) {
            // After a set completes, the run counts of its successor are 0 and would pass as held
            // below the aim; this check stops that.
            if (i < MISSIONS_PER_SET && (Store().CurrentMissionSet() != set || !_hasSet)) continue;
            if (!heldBelow(i) || IsComplete(i)) continue;
            StoreProgress(i, _combinedArray[static_cast<std::size_t>(i)].aim);
            Complete(i, 1.0f, false);
        }
    }
    // Must precede the reset at the end, since single-run entries count only while a run is open.
    PlayerDidThis(TaskTarget::StayInOneLane, TasksLinks::Run().TakeSecondsInOneLane());
    // Keeps the seconds of separate runs from adding up to the aim.
    RemoveProgressForThis(TaskTarget::StayInOneLane);
    for (int i = MISSIONS_PER_SET; i < static_cast<int>(_combinedArray.size()); ++i) {
        // Stored without Complete, so listeners are not told of these.
        if (heldBelow(i) && !IsComplete(i)) StoreProgress(i, _combinedArray[static_cast<std::size_t>(i)].aim);
    }
    _currentRunProgress.reset();
}

int TasksManager::currentTaskSet() {
    EnsureBuilt();
    return Store().CurrentMissionSet();
}

void TasksManager::SetCurrentTaskSet(int set) {
    EnsureBuilt();
    if (set == Store().CurrentMissionSet() || _tasks.empty()) return;
    // With 10 sets, 20 becomes 9 and -3 becomes 0; the empty-list check above keeps the upper
    // bound from falling below the lower.
    const int clamped = std::clamp(set, 0, taskSetCount() - 1);
    Store().InitCurrentTaskSet(clamped, static_cast<int>(_tasks[static_cast<std::size_t>(clamped)].size()), true);
    EnsureBuilt();
}

// For a stored set whose missions are all complete: PlayerDidThis skips complete entries, so no
// report would move it on. No chest, completed-set count or event comes with this step.
void TasksManager::RepairCompletedSet() {
    EnsureBuilt();
    if (!_hasSet) return;
    for (int i = 0; i < MISSIONS_PER_SET; ++i) {
        if (!IsComplete(i)) return;
    }
    SetCurrentTaskSet(Store().CurrentMissionSet() + 1);
}

int TasksManager::taskSetCount() {
    EnsureBuilt();
    return static_cast<int>(_tasks.size());
}

// Also the number of the first repeatable set, as those stand at the end of the list.
int TasksManager::taskSetStoryCount() { return taskSetCount() - static_cast<int>(TasksData::repeatableTasks.size()); }

bool TasksManager::HasCurrentSet() {
    EnsureBuilt();
    return _hasSet;
}

const std::vector<std::vector<Task>>& TasksManager::tasks() {
    EnsureBuilt();
    return _tasks;
}

// The contents behind the reference are replaced when the set or the data changes.
const std::vector<Task>& TasksManager::combinedArray() {
    EnsureBuilt();
    return _combinedArray;
}

const std::vector<TaskTemplate>& TasksManager::templates() {
    EnsureBuilt();
    return _templates;
}

} // namespace lanebound
