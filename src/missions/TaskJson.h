// Reading the mission records out of the data files' embedded JSON texts (each row of a mission
// file is a JSON string that holds one record). Shared by the mission and achievement loaders.
#pragma once

#include "missions/Task.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanebound {

class TaskJson {
public:
    // The strings of a JSON array of strings; nullopt (with `error`) for any other text.
    static std::optional<std::vector<std::string>> StringArray(std::string_view text, std::string& error);
    // A Task object: "type" (a kind's number) and "aim" are required, "rewardType" and
    // "rewardAmount" numbers and "icon" a text when present.
    static std::optional<Task> ParseTask(std::string_view text, std::string& error);
    // A TaskTemplate object: texts, "taskTarget" (a target's number) and the three flags, each
    // optional with the empty template's value.
    static std::optional<TaskTemplate> ParseTemplate(std::string_view text, std::string& error);
};

} // namespace lanebound
