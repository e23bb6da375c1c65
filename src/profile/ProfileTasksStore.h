// The mission manager's store in the profile: mission and achievement progress, the current set and
// the silver chests a set pays are the current profile's (GameDataInfo::Instance()).
#pragma once

#include "missions/TasksLinks.h"

namespace lanebound {

class ProfileTasksStore : public TasksStore {
public:
    // Puts the profile's store in force (done whenever a profile becomes the current one).
    static void Install();

    int CurrentMissionSet() const override;
    int GetCurrentTaskProgress(int index) const override;
    void SetCurrentTaskProgress(int index, int value) override;
    void InitCurrentTaskSet(int set, int count, bool resetProgress) override;
    int taskCompletedSum() override;
    void SetTaskCompletedSum(int sum) override;
    void AddSilverChest() override;
};

} // namespace lanebound
