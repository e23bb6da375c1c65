// The mission files: the shipped ones load and every mission in them counts a deed; a broken file
// is refused whole with a line naming the file and the row, and no mission is counted from it.
#include "MissionTestData.h"

#include "missions/TasksLinks.h"
#include "missions/TasksManager.h"

#include "support/EngineFixture.h"

#include "engine/core/Log.h"

namespace missions_test {
namespace {

// The only suite here that goes through LoadFiles and LoadFile; the others hand their text
// straight to the loaders and do without the engine fixture.
class ShippedMissionsTest : public testing_support::EngineFixture {};

TEST_F(ShippedMissionsTest, LoadWithATemplateForEveryMission) {
    ASSERT_TRUE(TasksData::LoadFiles());
    ASSERT_TRUE(Achievements::LoadFile());
    // The storyline takes the multiplier (set + 1) to its maximum of 30.
    EXPECT_EQ(TasksData::storylineTasks.size(), 29u);
    EXPECT_GE(TasksData::repeatableTasks.size(), 2u);
    EXPECT_EQ(Achievements::achievementArray.size(), 20u);
    // A copy, so the missions of the sets can be appended without growing the loaded achievement
    // list itself.
    std::vector<Task> all = Achievements::achievementArray;
    for (const auto& set : TasksData::AllSets()) all.insert(all.end(), set.begin(), set.end());
    for (const Task& task : all) {
        const TaskTemplate& t = TasksData::TemplateFor(task.type);
        EXPECT_FALSE(t.description.empty()) << TaskTypeName(task.type);
        EXPECT_FALSE(t.ultraShortDescription.empty()) << TaskTypeName(task.type);
        EXPECT_GT(task.aim, 0) << TaskTypeName(task.type);
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The expected line may be just a part of the logged one, which lets a row leave out the file name
// or the ending.
struct BrokenFile {
    const char* name;
    bool templates; // else a set list
    std::string text;
    const char* logged;
};

class BrokenMissionFileTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenMissionFileTest, IsRefusedNamingTheRow) {
    const BrokenFile& c = GetParam();
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::LogCapture log;
    // Starts with one empty set, so an empty list afterwards proves that the loader cleared it; an
    // untouched list would still have size 1.
    std::vector<std::vector<Task>> sets{{}};
    // The path given is only what the expected lines begin with; the content comes from the case.
    const bool loaded = c.templates ? TasksData::LoadTemplatesFromText(c.text, "Text/Task/taskTemplates")
                                    : TasksData::LoadSetsFromText(c.text, "Text/Task/storylineTasks", sets);
    EXPECT_FALSE(loaded);
    // A refusal leaves nothing behind. In UnknownMissionKind set 0 is good and only set 1 is bad,
    // yet set 0 must not stay in the list either.
    EXPECT_TRUE(c.templates ? !TasksData::HasTemplates() : sets.empty());
    EXPECT_TRUE(log.ContainsText(c.logged)) << (log.entries.empty() ? "" : log.entries.back().text);
}

const std::string GOOD_SET = SetsText({{{TaskType::Jump, 1}, {TaskType::Roll, 1}, {TaskType::Jump, 2}}});

// The texts are nested: a set list is an array of strings, each string is an array of strings
// again, and each of those is one mission. MissingAim therefore escapes twice, and it has three
// missions so that it passes the count check and fails on the missing aim. RowNotText cuts the
// outer brackets off GOOD_SET and adds a 7, which makes the bad row number 1. In NotJson the outer
// array is valid and the string in it breaks off.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenMissionFileTest,
    ::testing::Values(
        BrokenFile{"UnknownKindName", true, R"({"Jump": "{}", "Jumpp": "{}"})",
                   "Text/Task/taskTemplates: \"Jumpp\": unknown mission kind"},
        BrokenFile{"UnknownTarget", true, R"({"Jump": "{\"taskTarget\": 59}"})",
                   "Text/Task/taskTemplates: \"Jump\": unknown target 59"},
        BrokenFile{"TemplateFlagNotABool", true, R"({"Jump": "{\"singleRun\": 1}"})", "\"Jump\": \"singleRun\""},
        BrokenFile{"TemplatesNotAnObject", true, "[]", "Text/Task/taskTemplates: the list"},
        BrokenFile{"UnknownMissionKind", false,
                   SetsText({{{TaskType::Jump, 1}, {TaskType::Roll, 1}, {TaskType::Jump, 2}},
                             {{TaskType::Jump, 1}, {static_cast<TaskType>(70), 1}, {TaskType::Jump, 2}}}),
                   "Text/Task/storylineTasks: set 1, mission 1: unknown mission kind 70"},
        BrokenFile{"FewerThanThree", false, SetsText({{{TaskType::Jump, 1}, {TaskType::Roll, 1}}}),
                   "Text/Task/storylineTasks: set 0: fewer than three missions"},
        BrokenFile{"MissingAim", false, R"(["[\"{\\\"type\\\": 1}\", \"{}\", \"{}\"]"])",
                   "set 0, mission 0: \"type\" and \"aim\" are required"},
        BrokenFile{"RowNotText", false, "[" + GOOD_SET.substr(1, GOOD_SET.size() - 2) + ", 7]",
                   "Text/Task/storylineTasks: the list: row 1: not a JSON text"},
        BrokenFile{"NotJson", false, R"(["[\"{"])", "Text/Task/storylineTasks: set 0: not a JSON array"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

// The rest of the game goes on: nothing counts, and nothing breaks.
TEST(RefusedMissionsTest, LeaveNoMissionToCount) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    TasksStore store;
    TasksLinks::SetStore(&store);
    engine::LogCapture log;
    // The refused load empties the real lists, which also takes away any sets an earlier test left
    // in them.
    TasksData::LoadSetsFromText("[7]", "storyline", TasksData::storylineTasks);
    TasksData::LoadSetsFromText("[7]", "repeatable", TasksData::repeatableTasks);
    TasksManager& missions = TasksManager::Instance();
    missions.PlayerDidThis(TaskTarget::Jump, 5);
    EXPECT_FALSE(missions.HasCurrentSet());
    EXPECT_FALSE(missions.GetTaskInfo(0).complete);
    // With no set to take, the store must stay at -1; 0 would mean the first storyline set.
    EXPECT_EQ(store.CurrentMissionSet(), -1);
    // The store is a local, so the link must go before the singleton is left with a pointer to a
    // dead object.
    TasksLinks::SetStore(nullptr);
}

} // namespace
} // namespace missions_test
