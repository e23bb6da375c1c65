// The profile's mission and achievement operations: the current set, its progress, the
// achievements' progress as the mission manager stores them, and their collected rewards.
#include "profile/GameDataInfo.h"

#include "missions/TasksManager.h"
#include "profile/NotificationsObserver.h"

#include <algorithm>

namespace lanebound {

namespace {
constexpr int MISSIONS_PER_SET = 3;
}

// One index covers both kinds of task: 0 to 2 are the set's missions, and from 3 on come the
// achievements, so index 4 reads _achievementProgress[1]. An index past either list reads as 0.
int GameDataInfo::GetCurrentTaskProgress(int index) const {
    if (index < 0) return 0;
    if (index < MISSIONS_PER_SET) {
        return index < static_cast<int>(_currentMissionSetProgress.size())
                   ? _currentMissionSetProgress[static_cast<std::size_t>(index)]
                   : 0;
    }
    const int achievement = index - MISSIONS_PER_SET;
    return achievement < static_cast<int>(_achievementProgress.size())
               ? _achievementProgress[static_cast<std::size_t>(achievement)]
               : 0;
}

void GameDataInfo::SetCurrentTaskProgress(int index, int value) {
    if (index < 0) return;
    if (index >= MISSIONS_PER_SET) {
        // The achievement list counts from 0, so task 5 is passed on as achievement 2.
        SetAchievementProgress(index - MISSIONS_PER_SET, value);
        return;
    }
    if (index >= static_cast<int>(_currentMissionSetProgress.size())) {
        // A save from before the set had its progress list: the missing entries are 0.
        _currentMissionSetProgress.resize(static_cast<std::size_t>(index) + 1, 0);
    }
    _currentMissionSetProgress[static_cast<std::size_t>(index)] = value;
    _dirty = true;
    // Comes after the store because listeners run inside this call and may read the flag at once.
    NotificationsObserver::instance().NotifyNotificationDataChanged(NotificationsObserver::NotificationType::AchiementFinished);
}

void GameDataInfo::InitCurrentTaskSet(int set, int count, bool resetProgress) {
    // Naming the current set again keeps its progress, even with resetProgress true.
    if (set == _currentMissionSet) return;
    _currentMissionSet = set;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    if (resetProgress) _currentMissionSetProgress.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
    _dirty = true;
    onScoreMultiplierChanged.Invoke();
}

// A sum of 0 is taken as not yet recorded and is seeded from the current set: set 4 passes 5.
int GameDataInfo::CompletedMissionSets() {
    if (_taskCompletedSum == 0) SetTaskCompletedSum(_currentMissionSet + 1);
    return _taskCompletedSum;
}

bool GameDataInfo::GetCurrentAchievementAward(int index) const {
    return index >= 0 && index < static_cast<int>(_achievementReward.size()) && _achievementReward[static_cast<std::size_t>(index)];
}

bool GameDataInfo::hasAchievementFinishedButNotAward() {
    TasksManager& missions = TasksManager::Instance();
    // Bounded by the reward list too, since GetCurrentAchievementAward returns false past its end
    // and would pass for an uncollected reward.
    const int count = std::min(NUMBER_OF_ACHIEVEMENTS, static_cast<int>(_achievementReward.size()));
    for (int i = 0; i < count; ++i) {
        if (!GetCurrentAchievementAward(i) && missions.GetTaskInfo(i + MISSIONS_PER_SET).complete) return true;
    }
    return false;
}

} // namespace lanebound
