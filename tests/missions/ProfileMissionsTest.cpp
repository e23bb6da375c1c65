// Missions counted into the saved profile: progress and the current set survive a reload, and a
// completed set raises the score multiplier and, past the storyline, adds a silver chest.
#include "MissionTestData.h"

#include "missions/TasksLinks.h"
#include "missions/TasksManager.h"
#include "profile/GameDataInfo.h"

#include "support/TempFolder.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace missions_test {
namespace {

class ProfileMissionsTest : public ::testing::Test {
protected:
    ProfileMissionsTest() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        const std::vector<Mission> set{{TaskType::Jump, 3}, {TaskType::Roll, 3}, {TaskType::EarnCoin, 3}};
        EXPECT_TRUE(LoadMissionData({set}, {set, set}));
    }
    ~ProfileMissionsTest() override {
        TasksManager::Instance().SetInRun(false);
        GameDataInfo::Unload();
        TasksLinks::SetStore(nullptr);
    }
    GameDataInfo& Reload() {
        GameDataInfo::Instance().Save();
        return GameDataInfo::UseFolder(_folder.path());
    }

    testing_support::TempFolder _folder;
};

TEST_F(ProfileMissionsTest, ProgressSurvivesAReload) {
    GameDataInfo::UseFolder(_folder.path());
    TasksManager& missions = TasksManager::Instance();
    missions.PlayerDidThis(TaskTarget::Jump, 2);
    missions.PlayerDidThis(TaskTarget::Jump, 10); // an achievement counts 12
    missions.PlayerDidThis(TaskTarget::Roll, 1);
    GameDataInfo& profile = Reload();
    EXPECT_EQ(profile.CurrentMissionSet.Get(), 0);
    EXPECT_EQ(profile.currentMissionSetProgress(), (std::vector<int>{3, 1, 0}));
    EXPECT_EQ(missions.GetTaskInfo(3).progress, 12);
}

TEST_F(ProfileMissionsTest, ACompletedSetRaisesTheMultiplierAndPastTheStorylinePaysAChest) {
    GameDataInfo& profile = GameDataInfo::UseFolder(_folder.path());
    TasksManager& missions = TasksManager::Instance();
    // A new player starts set 0.
    EXPECT_EQ(missions.currentTaskSet(), 0);
    EXPECT_EQ(profile.rawMultiplier(), 1);
    int multiplierEvents = 0;
    const engine::EventHandle h = profile.onScoreMultiplierChanged.Subscribe([&] { ++multiplierEvents; });
    for (int set = 0; set < 2; ++set) {
        for (TaskTarget target : {TaskTarget::Jump, TaskTarget::Roll, TaskTarget::EarnCoin}) missions.PlayerDidThis(target, 3);
    }
    profile.onScoreMultiplierChanged.Unsubscribe(h);
    EXPECT_EQ(profile.rawMultiplier(), 3);
    EXPECT_EQ(multiplierEvents, 2);
    // Set 0 is the storyline; set 1 is the first repeatable one.
    EXPECT_EQ(profile.GetUpgradeAmount(PropType::sliverChest), 1);
    EXPECT_EQ(Reload().rawMultiplier(), 3);
}

} // namespace
} // namespace missions_test
