/*
 * Holds mission progress in memory and hands out either the linked owner's store and run or the
 * defaults. Indexes 0 to 2 address the current set, 3 and up the achievements, whose own list
 * starts at zero.
 */
#include "missions/TasksLinks.h"

#include <cstddef>

namespace lanebound {

namespace {
TasksStore defaultStore;
TasksRunLink defaultRun;
TasksStore* store = nullptr;
TasksRunLink* run = nullptr;

constexpr int MISSIONS_PER_SET = 3;
} // namespace

// Index 4 reads achievement entry 1; a negative index or an entry not yet written gives 0.
int TasksStore::GetCurrentTaskProgress(int index) const {
    const std::vector<int>& list = index < MISSIONS_PER_SET ? _setProgress : _achievementProgress;
    const int at = index < MISSIONS_PER_SET ? index : index - MISSIONS_PER_SET;
    return at >= 0 && at < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(at)] : 0;
}

void TasksStore::SetCurrentTaskProgress(int index, int value) {
    if (index < 0) return;
    std::vector<int>& list = index < MISSIONS_PER_SET ? _setProgress : _achievementProgress;
    const auto at = static_cast<std::size_t>(index < MISSIONS_PER_SET ? index : index - MISSIONS_PER_SET);
    // Grows on demand; skipped entries become 0.
    if (list.size() <= at) list.resize(at + 1);
    list[at] = value;
}

void TasksStore::InitCurrentTaskSet(int set, int count, bool resetProgress) {
    // The same set again leaves its progress alone, even with resetProgress.
    if (set == _set) return;
    _set = set;
    if (resetProgress) _setProgress.assign(static_cast<std::size_t>(count), 0);
}

int TasksStore::taskCompletedSum() {
    // In set 2 a count still at 0 becomes 3 and is kept.
    if (_completedSum == 0) _completedSum = _set + 1;
    return _completedSum;
}

TasksStore& TasksLinks::Store() { return store ? *store : defaultStore; }
TasksRunLink& TasksLinks::Run() { return run ? *run : defaultRun; }
void TasksLinks::SetStore(TasksStore* link) { store = link; }
void TasksLinks::SetRun(TasksRunLink* link) { run = link; }

} // namespace lanebound
