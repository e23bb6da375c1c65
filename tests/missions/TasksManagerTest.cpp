// The mission manager's progress rules, set completion and the run's start and end, counted
// into an in-memory store.
#include "MissionTestData.h"

#include "missions/TasksLinks.h"
#include "missions/TasksManager.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace missions_test {
namespace {

// Stands in for the run: a test sets what the manager will be told, and reads back how many chests
// it handed over.
class FakeRun : public TasksRunLink {
public:
    bool PauseScreenOnTop() const override { return pauseOnTop; }
    // Gives the same value at every call and does not clear it.
    int TakeSecondsInOneLane() override { return secondsInOneLane; }
    void AddRunChestPickup() override { ++chests; }
    bool pauseOnTop = false;
    int secondsInOneLane = 0;
    int chests = 0;
};

class TasksManagerTest : public ::testing::Test {
protected:
    // The manager is a singleton, so each test links its own store and run before it loads
    // missions or reports a deed.
    TasksManagerTest() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        TasksLinks::SetStore(&store);
        TasksLinks::SetRun(&run);
    }
    ~TasksManagerTest() override {
        // Ends a run the test left open, so the next one does not start inside it. This comes
        // before the links are cleared, while the store and the run can still be reached.
        missions().SetInRun(false);
        TasksLinks::SetStore(nullptr);
        TasksLinks::SetRun(nullptr);
    }
    static TasksManager& missions() { return TasksManager::Instance(); }
    // One set holding `mission` and two missions nothing in the test reports.
    void OneMission(const Mission& mission) {
        // The two rolls bring the set to the required three missions and keep it open when
        // `mission` completes. Otherwise the manager would move on, and index 0 would no longer
        // show the mission under test. A failed ASSERT leaves only this helper; the calling test
        // goes on.
        ASSERT_TRUE(LoadMissionData({{mission, {TaskType::Roll, 5}, {TaskType::Roll, 5}}}, {}));
    }

    TasksStore store;
    FakeRun run;
};

// What a case does, in order.
enum class Op { StartRun, EndRun, EndRunFromPause, Report, Reset };
// The amount matters to Report alone; the other steps leave it at 0.
struct Step {
    Op op;
    int amount = 0;
};

// `stored` is what the store holds for mission 0 after the last step, which can differ from the
// progress the manager shows.
struct RuleCase {
    const char* name;
    Mission mission;
    std::vector<Step> steps;
    bool complete;
    int stored;
};

// Takes the parameter through WithParamInterface because TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class ProgressRuleTest : public TasksManagerTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ProgressRuleTest, CountsByItsRule) {
    const RuleCase& c = GetParam();
    OneMission(c.mission);
    // The target comes from the mission's template, so a case names only the kind. JumpSingleRun,
    // for example, is reported as a plain Jump.
    const TaskTarget target = missions().GetTaskInfo(0).taskTemplate.taskTarget;
    for (const Step& step : c.steps) {
        switch (step.op) {
            case Op::StartRun: missions().SetInRun(true); break;
            case Op::EndRun: missions().SetInRun(false); break;
            case Op::EndRunFromPause:
                // Must be set before the run ends, since the manager asks for the pause screen
                // while it handles that.
                run.pauseOnTop = true;
                missions().SetInRun(false);
                break;
            case Op::Report: missions().PlayerDidThis(target, step.amount); break;
            case Op::Reset: missions().RemoveProgressForThis(target); break;
        }
    }
    const TaskInfo info = missions().GetTaskInfo(0);
    EXPECT_EQ(info.complete, c.complete);
    // The store is checked apart from the info: in RunOneShort the run has counted 19, but the
    // store still holds 0.
    EXPECT_EQ(store.GetCurrentTaskProgress(0), c.stored);
}

constexpr Step Start{Op::StartRun}, End{Op::EndRun}, EndFromPause{Op::EndRunFromPause}, Reset{Op::Reset};
constexpr Step Did(int amount) { return {Op::Report, amount}; }

// Some numbers traced: CountPastAimStoresAim reports 9 + 5 = 14 and stores 10. In EqualExactly the
// 99 is dropped, not added, so the following 100 still matches. LessBelowAtRunEnd reports 9, which
// is below 10, and stores the aim of 10 on completion, not the 9; a report of 10 is no longer
// below and fails.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProgressRuleTest,
    ::testing::Values(
        // Counting up across runs: stored as it grows, capped at the aim.
        RuleCase{"CountOneShort", {TaskType::Jump, 10}, {Did(4), Did(5)}, false, 9},
        RuleCase{"CountExactlyAtAim", {TaskType::Jump, 10}, {Did(9), Did(1)}, true, 10},
        RuleCase{"CountPastAimStoresAim", {TaskType::Jump, 10}, {Did(9), Did(5)}, true, 10},
        RuleCase{"CountAcrossRuns", {TaskType::Jump, 10}, {Start, Did(6), End, Start, Did(4)}, true, 10},
        RuleCase{"CountReset", {TaskType::Jump, 10}, {Did(5), Reset}, false, 0},
        // Within one run: nothing is stored until it completes, and a run's count dies with it.
        RuleCase{"RunExactlyAtAim", {TaskType::JumpSingleRun, 20}, {Start, Did(19), Did(1)}, true, 20},
        RuleCase{"RunOneShort", {TaskType::JumpSingleRun, 20}, {Start, Did(19)}, false, 0},
        RuleCase{"RunResetAtRunEnd", {TaskType::JumpSingleRun, 20}, {Start, Did(15), End, Start, Did(15)}, false, 0},
        RuleCase{"RunIgnoredOutsideRun", {TaskType::JumpSingleRun, 20}, {Did(25)}, false, 0},
        // Exactly the aim, as one amount.
        RuleCase{"EqualOneShort", {TaskType::GetExactlyAmountOfCoins, 100}, {Did(99)}, false, 0},
        RuleCase{"EqualOneOver", {TaskType::GetExactlyAmountOfCoins, 100}, {Did(101)}, false, 0},
        RuleCase{"EqualExactly", {TaskType::GetExactlyAmountOfCoins, 100}, {Did(99), Did(100)}, true, 100},
        // Staying below the aim through a run completes at its end, not from the pause screen.
        RuleCase{"LessBelowAtRunEnd", {TaskType::TimeDeath, 10}, {Start, Did(9), End}, true, 10},
        RuleCase{"LessExactlyAtAim", {TaskType::TimeDeath, 10}, {Start, Did(10), End}, false, 0},
        RuleCase{"LessStillInRun", {TaskType::TimeDeath, 10}, {Start, Did(9)}, false, 0},
        RuleCase{"LessLeftFromPause", {TaskType::TimeDeath, 10}, {Start, Did(9), EndFromPause}, false, 0}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(TasksManagerTest, RunProgressShowsOnlyDuringTheRun) {
    OneMission({TaskType::JumpSingleRun, 20});
    missions().SetInRun(true);
    missions().PlayerDidThis(TaskTarget::Jump, 15);
    // The 15 comes from the run's own count, as nothing is stored for this kind before it
    // completes.
    EXPECT_EQ(missions().GetTaskInfo(0).progress, 15);
    missions().SetInRun(false);
    EXPECT_EQ(missions().GetTaskInfo(0).progress, 0);
}

TEST_F(TasksManagerTest, CompletingTheSetMovesToTheNextAtZero) {
    // The aims differ from set to set (1, 3 and 9 for the jump), so the aim read at the end tells
    // which set is current.
    ASSERT_TRUE(LoadMissionData({{{TaskType::Jump, 1}, {TaskType::Roll, 2}, {TaskType::EarnCoin, 1}},
                                 {{TaskType::Jump, 3}, {TaskType::Roll, 3}, {TaskType::EarnCoin, 3}}},
                                {{{TaskType::Jump, 9}, {TaskType::Roll, 9}, {TaskType::EarnCoin, 9}}}));
    std::vector<std::string> done;
    int setsDone = 0;
    // Both callbacks write to locals by reference and the manager outlives the test, so they are
    // unsubscribed before the locals go.
    const engine::EventHandle a = missions().onTaskComplete.Subscribe([&](std::string text) { done.push_back(text); });
    const engine::EventHandle b = missions().onTaskSetComplete.Subscribe([&] { ++setsDone; });
    missions().PlayerDidThis(TaskTarget::Jump, 1);
    missions().PlayerDidThis(TaskTarget::Roll, 2);
    // Two of three missions are done, and the index must not move yet.
    EXPECT_EQ(store.CurrentMissionSet(), 0);
    // The coin that finishes set 0 and the jump after it: neither counts for set 1 twice.
    missions().PlayerDidThis(TaskTarget::EarnCoin, 1);
    missions().onTaskComplete.Unsubscribe(a);
    missions().onTaskSetComplete.Unsubscribe(b);

    // The texts come in the order of completion. An aim of 1 uses the wording without a number, an
    // aim of 2 the one with it.
    EXPECT_EQ(done, (std::vector<std::string>{"Jump done", "Roll 2 done", "EarnCoin done"}));
    EXPECT_EQ(setsDone, 1);
    EXPECT_EQ(store.CurrentMissionSet(), 1);
    EXPECT_EQ(store.taskCompletedSum(), 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store.GetCurrentTaskProgress(i), 0) << i;
        EXPECT_FALSE(missions().GetTaskInfo(i).complete) << i;
    }
    EXPECT_EQ(missions().GetTaskInfo(0).task.aim, 3);
    // The storyline pays no chest.
    EXPECT_EQ(store.silverChests(), 0);
}

// Set 0 ends with a jump and set 1 opens with one. If the finishing report were applied to the new
// set as well, slot 0 would hold 1.
TEST_F(TasksManagerTest, TheDeedThatFinishesASetDoesNotCountForTheNext) {
    ASSERT_TRUE(LoadMissionData({{{TaskType::Roll, 1}, {TaskType::Roll, 1}, {TaskType::Jump, 1}},
                                 {{TaskType::Jump, 2}, {TaskType::Roll, 5}, {TaskType::Roll, 5}}},
                                {}));
    missions().PlayerDidThis(TaskTarget::Roll, 1);
    missions().PlayerDidThis(TaskTarget::Jump, 1);
    // Slot 0 says something about set 1 only after the move; in set 0 it is a finished roll.
    ASSERT_EQ(store.CurrentMissionSet(), 1);
    EXPECT_EQ(store.GetCurrentTaskProgress(0), 0);
}

TEST_F(TasksManagerTest, AfterTheLastSetTheRepeatableSetsComeAgainWithAChest) {
    const std::vector<Mission> set{{TaskType::Jump, 1}, {TaskType::Jump, 1}, {TaskType::Jump, 1}};
    ASSERT_TRUE(LoadMissionData({set}, {set, set}));
    // Indexes run through the storyline first: 0 is the storyline set, 1 and 2 are the repeatable
    // ones, so 2 is the last.
    missions().SetCurrentTaskSet(2);
    missions().SetInRun(true);
    // All three missions want one jump, so this single report finishes the whole set. The next
    // index is 1, the first repeatable set, and not 0 or 3.
    missions().PlayerDidThis(TaskTarget::Jump, 1);
    EXPECT_EQ(store.CurrentMissionSet(), 1);
    // The same chest is counted in both places, the stored total and the pickups of the run.
    EXPECT_EQ(store.silverChests(), 1);
    EXPECT_EQ(run.chests, 1);
}

TEST_F(TasksManagerTest, OnlyALandingOnTheGroundStartsTheCoinsInTheAirAgain) {
    OneMission({TaskType::EarnCoinWithoutTouchingGround, 10});
    missions().SetInRun(true);
    missions().PlayerDidThis(TaskTarget::EarnCoinWithoutTouchingGround, 4);
    // The same call with two values: 1.0 keeps the 4 coins, 0.5 sets them back to 0.
    missions().OnChangeIsCharacterOnGround(1.0f); // a train roof
    EXPECT_EQ(missions().GetTaskInfo(0).progress, 4);
    missions().OnChangeIsCharacterOnGround(0.5f);
    EXPECT_EQ(missions().GetTaskInfo(0).progress, 0);
}

TEST_F(TasksManagerTest, TheRunsEndReportsTheTimeInOneLane) {
    OneMission({TaskType::StayInOneLane, 10});
    // Set before the run ends, because the manager fetches the seconds at that moment. The test
    // reports no deed itself; 12 seconds against an aim of 10 complete the mission.
    run.secondsInOneLane = 12;
    missions().SetInRun(true);
    missions().SetInRun(false);
    EXPECT_TRUE(missions().GetTaskInfo(0).complete);
}

TEST_F(TasksManagerTest, ATargetIsActiveUntilItsMissionIsDone) {
    OneMission({TaskType::Jump, 2});
    EXPECT_FALSE(missions().IsTaskTargetActive(TaskTarget::EarnCoin));
    EXPECT_TRUE(missions().IsTaskTargetActive(TaskTarget::Jump));
    // Index 3 holds a jump achievement that is still open after two jumps, yet the target goes
    // inactive: only the missions of the set keep it active.
    missions().PlayerDidThis(TaskTarget::Jump, 2);
    EXPECT_FALSE(missions().IsTaskTargetActive(TaskTarget::Jump));
}

TEST_F(TasksManagerTest, AchievementsCountBesideTheSetAndNeverChangeIt) {
    OneMission({TaskType::Jump, 100});
    missions().PlayerDidThis(TaskTarget::Jump, 60);
    // Indexes 0 to 2 are the current set, so 3 is the first achievement. The 60 jumps count in
    // full for the mission of 100 and are capped at 50 for the achievement.
    const TaskInfo achievement = missions().GetTaskInfo(3);
    EXPECT_TRUE(achievement.complete);
    EXPECT_EQ(achievement.progress, 50);
    EXPECT_EQ(store.GetCurrentTaskProgress(0), 60);
    EXPECT_EQ(store.CurrentMissionSet(), 0);
}

} // namespace
} // namespace missions_test
