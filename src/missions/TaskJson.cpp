/*
 * Converts mission data from JSON text into records, without throwing on malformed text.
 * StringArray splits an outer array into strings, which ParseTask or ParseTemplate can then parse
 * as objects of their own. Both parsers start from a default record, let the small readers
 * overwrite the members that are present, and range-check the enum numbers before casting them.
 * Failure gives an empty result and a reason in `error`, which success leaves unchanged.
 */
#include "missions/TaskJson.h"

#include <nlohmann/json.hpp>

namespace lanebound {

namespace {

using nlohmann::json;

std::optional<json> ParseObject(std::string_view text, std::string& error) {
    // With exceptions turned off by the last argument, bad JSON comes back as a discarded value,
    // which has to be tested before anything else.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!value.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return value;
}

// Reads member `name` into `out` when present; false (with `error`) when it is not of the kind
// `isKind` accepts.
template <typename T>
bool ReadMember(const json& object, const char* name, T& out, bool (json::*isKind)() const noexcept,
                const char* kindName, std::string& error) {
    auto it = object.find(name);
    // An absent member is no error: `out` keeps the default its caller put there.
    if (it == object.end()) return true;
    // The kind is tested first because get would throw on a mismatch such as a text where a number
    // belongs. A null member counts as present and is refused here.
    if (!((*it).*isKind)()) {
        error = std::string("\"") + name + "\" is not " + kindName;
        return false;
    }
    out = it->get<T>();
    return true;
}

bool ReadInt(const json& object, const char* name, int& out, std::string& error) {
    // A number written 3.0 is stored as a float and so refused; 3 and -3 pass.
    return ReadMember(object, name, out, &json::is_number_integer, "a whole number", error);
}

bool ReadText(const json& object, const char* name, std::string& out, std::string& error) {
    return ReadMember(object, name, out, &json::is_string, "a text", error);
}

bool ReadFlag(const json& object, const char* name, bool& out, std::string& error) {
    return ReadMember(object, name, out, &json::is_boolean, "true or false", error);
}

} // namespace

std::optional<std::vector<std::string>> TaskJson::StringArray(std::string_view text, std::string& error) {
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_array()) {
        error = "not a JSON array";
        return std::nullopt;
    }
    std::vector<std::string> strings;
    // One row of another kind refuses the whole array.
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) {
            error = "row " + std::to_string(i) + ": not a JSON text";
            return std::nullopt;
        }
        strings.push_back(value[i].get<std::string>());
    }
    return strings;
}

std::optional<Task> TaskJson::ParseTask(std::string_view text, std::string& error) {
    std::optional<json> object = ParseObject(text, error);
    if (!object) return std::nullopt;
    if (!object->contains("type") || !object->contains("aim")) {
        error = "\"type\" and \"aim\" are required";
        return std::nullopt;
    }
    Task task;
    int type = 0;
    // Starts at the record's own default, so a missing rewardType stays 0, Coin.
    int reward = static_cast<int>(task.rewardType);
    // The chain stops at the first failure, so `error` names that member.
    if (!ReadInt(*object, "type", type, error) || !ReadInt(*object, "aim", task.aim, error) ||
        !ReadInt(*object, "rewardType", reward, error) || !ReadInt(*object, "rewardAmount", task.rewardAmount, error) ||
        !ReadText(*object, "icon", task.icon, error)) {
        return std::nullopt;
    }
    if (type < 0 || type >= TASK_TYPE_COUNT) {
        error = "unknown mission kind " + std::to_string(type);
        return std::nullopt;
    }
    // Notset itself is accepted: 7 passes, while 8 and -1 are refused.
    if (reward < 0 || reward > static_cast<int>(RewardType::Notset)) {
        error = "unknown reward kind " + std::to_string(reward);
        return std::nullopt;
    }
    task.type = static_cast<TaskType>(type);
    task.rewardType = static_cast<RewardType>(reward);
    return task;
}

std::optional<TaskTemplate> TaskJson::ParseTemplate(std::string_view text, std::string& error) {
    std::optional<json> object = ParseObject(text, error);
    if (!object) return std::nullopt;
    TaskTemplate result;
    int target = static_cast<int>(result.taskTarget);
    // No member is required here: absent texts stay empty and absent flags stay false.
    if (!ReadText(*object, "description", result.description, error) ||
        !ReadText(*object, "descriptionSingle", result.descriptionSingle, error) ||
        !ReadText(*object, "ultraShortDescription", result.ultraShortDescription, error) ||
        !ReadText(*object, "ultraShortDescriptionSingle", result.ultraShortDescriptionSingle, error) ||
        !ReadInt(*object, "taskTarget", target, error) || !ReadFlag(*object, "singleRun", result.singleRun, error) ||
        !ReadFlag(*object, "completeIfLess", result.completeIfLess, error) ||
        !ReadFlag(*object, "completeIfEqual", result.completeIfEqual, error)) {
        return std::nullopt;
    }
    if (target < 0 || target >= TASK_TARGET_COUNT) {
        error = "unknown target " + std::to_string(target);
        return std::nullopt;
    }
    result.taskTarget = static_cast<TaskTarget>(target);
    return result;
}

} // namespace lanebound
