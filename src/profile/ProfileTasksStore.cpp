/*
 * Passes the mission manager's store calls on to the current profile, looking it up on each call,
 * so the store keeps no state of its own.
 */
#include "profile/ProfileTasksStore.h"

#include "profile/GameDataInfo.h"

namespace lanebound {

namespace {
GameDataInfo& Profile() { return GameDataInfo::Instance(); }
} // namespace

void ProfileTasksStore::Install() {
    // A function-local static outlives the call, so the pointer handed to SetStore stays valid,
    // and installing again passes the same object.
    static ProfileTasksStore store;
    TasksLinks::SetStore(&store);
}

int ProfileTasksStore::CurrentMissionSet() const { return Profile().CurrentMissionSet; }

int ProfileTasksStore::GetCurrentTaskProgress(int index) const { return Profile().GetCurrentTaskProgress(index); }

void ProfileTasksStore::SetCurrentTaskProgress(int index, int value) { Profile().SetCurrentTaskProgress(index, value); }

void ProfileTasksStore::InitCurrentTaskSet(int set, int count, bool resetProgress) {
    Profile().InitCurrentTaskSet(set, count, resetProgress);
}

int ProfileTasksStore::taskCompletedSum() { return Profile().CompletedMissionSets(); }

void ProfileTasksStore::SetTaskCompletedSum(int sum) { Profile().SetTaskCompletedSum(sum); }

void ProfileTasksStore::AddSilverChest() { Profile().IncreaseUpgradeAmount(PropType::sliverChest, 1); }

} // namespace lanebound
