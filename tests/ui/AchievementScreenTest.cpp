// The achievements screen: ready rewards first, then those under way, then those collected; a
// cell's texts; collecting a complete achievement's reward once, through the gift popup.
#include "missions/MissionTestData.h"

#include "missions/TasksLinks.h"
#include "missions/TasksManager.h"
#include "profile/GameDataInfo.h"
#include "support/EngineFixture.h"
#include "support/TempDataDir.h"
#include "ui/AchievementCell.h"
#include "ui/AchievementScreen.h"
#include "ui/FreeRewardManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

namespace lanebound {
namespace {

using missions_test::Mission;

// Every test starts with a fresh profile and twenty achievements: a hundred jumps each, except
// index 7, which asks for a single roll.
class AchievementTest : public testing_support::TempDataDir, public testing_support::EngineFixture {
protected:
    AchievementTest() {
        GameDataInfo::ReplaceWithFresh();
        std::vector<Mission> achievements(20, Mission{TaskType::Jump, 100});
        // One reported roll completes this achievement, so a test can take it from under way to
        // ready in one call.
        achievements[7] = {TaskType::Roll, 1};
        const std::vector<Mission> set{{TaskType::EarnCoin, 5}, {TaskType::EarnCoin, 5}, {TaskType::EarnCoin, 5}};
        // ASSERT macros return from the function and so cannot be used in a constructor; a failed
        // load is recorded here, but the test body still runs.
        EXPECT_TRUE(missions_test::LoadMissionData({set}, {}, achievements));
    }
    ~AchievementTest() override {
        GameDataInfo::Unload();
        TasksLinks::SetStore(nullptr);
    }
    GameDataInfo& profile() { return GameDataInfo::Instance(); }

    // Builds a cell with just the two labels the tests read. They are wired before Init and
    // RefreshUI, which run once the build is closed, so the texts show the progress made before
    // this call.
    AchievementCell& Cell(int index) {
        world().BeginBuild();
        auto& object = world().CreateGameObject("Cell");
        AchievementCell& cell = object.AddComponent<AchievementCell>();
        cell.textLabel = &world().CreateGameObject("Text", &object.transform()).AddComponent<engine::UILabel>();
        cell.progressLabel = &world().CreateGameObject("Progress", &object.transform()).AddComponent<engine::UILabel>();
        world().EndBuild();
        cell.Init(index, false);
        cell.RefreshUI();
        return cell;
    }
};

TEST_F(AchievementTest, TheScreenListsReadyThenUnderWayThenCollected) {
    // Progress of 100 meets the aim of all three; index 7 stays at 0 of 1 and so counts as under
    // way.
    for (int done : {2, 4, 9}) profile().SetAchievementProgress(done, 100);
    profile().SetAchievementReward(2, true);
    // Within each group the indexes rise: 4 and 9 are ready, seventeen are under way, and 2 comes
    // last because its reward is marked as collected.
    std::vector<int> expected{4, 9, 0, 1, 3, 5, 6, 7, 8};
    for (int i = 10; i < 20; ++i) expected.push_back(i);
    expected.push_back(2);
    EXPECT_EQ(AchievementScreen::DisplayOrder(), expected);
}

TEST_F(AchievementTest, ACellReadsItsShortTextAndProgress) {
    TasksManager::Instance().PlayerDidThis(TaskTarget::Jump, 30);
    AchievementCell& jumps = Cell(0);
    EXPECT_EQ(jumps.textLabel->text, "Jump 100 done");
    EXPECT_EQ(jumps.progressLabel->text, "30/100");
    EXPECT_EQ(jumps.GetState(), AchievementCell::InProgress);
    // An aim of 1 reads the ordinary short text with 1, not the single form.
    TasksManager::Instance().PlayerDidThis(TaskTarget::Roll, 1);
    // Built after the roll, so the cell shows the finished text in place of "1/1".
    AchievementCell& roll = Cell(7);
    EXPECT_EQ(roll.textLabel->text, "Roll 1 done");
    EXPECT_EQ(roll.progressLabel->text, "100% DONE!");
}

TEST_F(AchievementTest, ACompleteRewardIsCollectedOnceThroughTheGiftPopup) {
    AchievementCell& cell = Cell(7);
    cell.OnClick();
    EXPECT_FALSE(profile().GetCurrentAchievementAward(7)) << "not complete yet";
    EXPECT_FALSE(FreeRewardManager::Instance()->Current().has_value());

    TasksManager::Instance().PlayerDidThis(TaskTarget::Roll, 1);
    EXPECT_TRUE(profile().hasAchievementFinishedButNotAward());
    // The test does not refresh the cell after the roll, yet its state has to follow.
    EXPECT_EQ(cell.GetState(), AchievementCell::ReadyToCollect);
    cell.OnClick();
    // Collected at once, before the popup is closed; the popup pays the reward.
    EXPECT_TRUE(profile().GetCurrentAchievementAward(7));
    EXPECT_EQ(cell.GetState(), AchievementCell::Collected);
    EXPECT_FALSE(profile().hasAchievementFinishedButNotAward());
    // Stops the test here if there is no gift, since the next lines dereference it.
    ASSERT_TRUE(FreeRewardManager::Instance()->Current().has_value());
    EXPECT_EQ(FreeRewardManager::Instance()->Current()->type, FreeRewardType::coins);
    EXPECT_EQ(FreeRewardManager::Instance()->Current()->num, 10);
    // Read after the tap and before Collect, so the difference is what the popup itself pays.
    const int coins = profile().amountOfCoins();
    EXPECT_TRUE(FreeRewardManager::Instance()->Collect());
    EXPECT_EQ(profile().amountOfCoins(), coins + 10);
    // A second tap pays nothing more.
    cell.OnClick();
    EXPECT_FALSE(FreeRewardManager::Instance()->Current().has_value());
}

} // namespace
} // namespace lanebound
