// Small mission data for the mission tests, written in the data files' own nested-text form.
#pragma once

#include "missions/Achievements.h"
#include "missions/TaskType.h"
#include "missions/TasksData.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace missions_test {

using namespace lanebound;

// Turns short C++ rows into mission files held as strings and hands them to the real loaders, so
// tests need no files on disk. Inner records are dumped to text and stored as string values in an
// outer object or array, which is dumped again. LoadMissionData joins the steps and fills static
// lists of TasksData, so loaded missions stay in place for later code until something replaces
// them.
struct TemplateRow {
    TaskType type;
    TaskTarget target;
    bool singleRun = false;
    bool completeIfLess = false;
    bool completeIfEqual = false;
};

using Mission = std::pair<TaskType, int>; // kind, aim

// Templates are keyed by the kind's name, so a second row of the same kind replaces the first.
// Several kinds may share one target, as Jump and JumpSingleRun do.
inline std::string TemplatesText(const std::vector<TemplateRow>& rows) {
    nlohmann::json file = nlohmann::json::object();
    for (const TemplateRow& row : rows) {
        const std::string name(TaskTypeName(row.type));
        nlohmann::json t = {{"description", name + " {0}, {1} to go"},
                            {"descriptionSingle", name + " once"},
                            {"ultraShortDescription", name + " {0} done"},
                            {"ultraShortDescriptionSingle", name + " done"},
                            {"taskTarget", static_cast<int>(row.target)},
                            {"singleRun", row.singleRun},
                            {"completeIfLess", row.completeIfLess},
                            {"completeIfEqual", row.completeIfEqual}};
        // Dumping here makes the value a quoted string, not a nested object, which is the form the
        // loader is given.
        file[name] = t.dump();
    }
    return file.dump();
}

// Only kind and aim vary; the reward and icon are fixed. A mission of Jump with aim 50 gives a
// record with "aim" 50 and "rewardAmount" 10, its kind written as a number and not as the name
// used for templates.
inline std::string TaskText(const Mission& mission) {
    return nlohmann::json{{"type", static_cast<int>(mission.first)}, {"aim", mission.second}, {"rewardType", 0},
                          {"rewardAmount", 10}, {"icon", "icon"}}
        .dump();
}

inline std::string SetsText(const std::vector<std::vector<Mission>>& sets) {
    // Made an array explicitly, because a default json value is null and an empty list would then
    // dump as "null" instead of "[]".
    nlohmann::json file = nlohmann::json::array();
    for (const auto& set : sets) {
        nlohmann::json row = nlohmann::json::array();
        for (const Mission& mission : set) row.push_back(TaskText(mission));
        // Each set is itself dumped to text, so a mission sits two levels of string deep: text in
        // a set, and that set as text in the file.
        file.push_back(row.dump());
    }
    return file.dump();
}

inline std::string AchievementsText(const std::vector<Mission>& achievements) {
    nlohmann::json file = nlohmann::json::array();
    for (const Mission& a : achievements) file.push_back(TaskText(a));
    return file.dump();
}

// The kinds the tests count with: every progress rule once.
inline std::vector<TemplateRow> TestTemplates() {
    // Flags left out are false and are given by position: singleRun, completeIfLess,
    // completeIfEqual. GetExactlyAmountOfCoins therefore needs two explicit falses to reach the
    // third.
    return {{TaskType::EarnCoin, TaskTarget::EarnCoin},
            {TaskType::Jump, TaskTarget::Jump},
            {TaskType::JumpSingleRun, TaskTarget::Jump, true},
            {TaskType::Roll, TaskTarget::Roll},
            {TaskType::TimeDeath, TaskTarget::TimeDeath, true, true},
            {TaskType::GetExactlyAmountOfCoins, TaskTarget::GetExactlyAmountOfCoins, false, false, true},
            {TaskType::EarnCoinWithoutTouchingGround, TaskTarget::EarnCoinWithoutTouchingGround, true},
            {TaskType::StayInOneLane, TaskTarget::StayInOneLane}};
}

// Loads templates, the sets (no repeatable sets when empty) and the achievements; false when any
// was refused.
inline bool LoadMissionData(const std::vector<std::vector<Mission>>& storyline,
                            const std::vector<std::vector<Mission>>& repeatable,
                            const std::vector<Mission>& achievements = {{TaskType::Jump, 50}}) {
    // The chain stops at the first refusal, leaving the lists loaded before it in place. An empty
    // repeatable list skips its loader: the comma expression clears the sets of an earlier test
    // and counts as success. An empty storyline has no such branch and goes to the loader as "[]".
    return TasksData::LoadTemplatesFromText(TemplatesText(TestTemplates()), "templates") &&
           TasksData::LoadSetsFromText(SetsText(storyline), "storyline", TasksData::storylineTasks) &&
           (repeatable.empty() ? (TasksData::repeatableTasks.clear(), true)
                               : TasksData::LoadSetsFromText(SetsText(repeatable), "repeatable", TasksData::repeatableTasks)) &&
           Achievements::LoadFromText(AchievementsText(achievements), "achievements");
}

} // namespace missions_test
