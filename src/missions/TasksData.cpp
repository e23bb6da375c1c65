/*
 * Loads sets of missions and their templates from JSON texts into static lists that the mission
 * manager copies or reads. Each loader empties its list first, parses into a local one and moves
 * that over only when the whole text was good, so a list is either complete or empty. Parsing a
 * text also raises the generation number, by which the manager notices that its copy of the sets
 * is out of date.
 */
#include "missions/TasksData.h"

#include "missions/TaskJson.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace lanebound {

std::vector<std::vector<Task>> TasksData::storylineTasks;
std::vector<std::vector<Task>> TasksData::repeatableTasks;
std::vector<TaskTemplate> TasksData::templates;
// The manager needs only a changed value: loading the template file raises it twice, in
// LoadTaskTemplates and again in LoadTemplatesFromText.
int TasksData::generation = 0;

namespace {

constexpr std::size_t MISSIONS_PER_SET = 3;

// An empty text counts as missing, so the parsers see neither case.
std::optional<std::string> LoadAsset(const char* path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text || text->empty()) {
        engine::Log::Error(std::string(path) + ": The file is not exist.");
        return std::nullopt;
    }
    return text;
}

// Returns false so that a loader can log and leave in one statement.
bool Refuse(const std::string& source, const std::string& where, const std::string& error) {
    engine::Log::Error(source + ": " + where + ": " + error + "; the file is not used.");
    return false;
}

// Clears before reading, because a missing file does not reach the parser that would do it.
bool LoadSetsFile(const char* path, std::vector<std::vector<Task>>& sets) {
    sets.clear();
    std::optional<std::string> text = LoadAsset(path);
    return text && TasksData::LoadSetsFromText(*text, path, sets);
}

} // namespace

bool TasksData::LoadFiles() {
    // Each result is kept first: chained directly with &&, a failed file would keep the later ones
    // from loading.
    const bool repeatable = LoadRepeatableTasks();
    const bool storyline = LoadStorylineTasks();
    const bool loadedTemplates = LoadTaskTemplates();
    return repeatable && storyline && loadedTemplates;
}

bool TasksData::LoadRepeatableTasks() { return LoadSetsFile(REPEATABLE_PATH, repeatableTasks); }

bool TasksData::LoadStorylineTasks() { return LoadSetsFile(STORYLINE_PATH, storylineTasks); }

bool TasksData::LoadTaskTemplates() {
    templates.clear();
    ++generation;
    std::optional<std::string> text = LoadAsset(TEMPLATES_PATH);
    return text && LoadTemplatesFromText(*text, TEMPLATES_PATH);
}

// Each row is one set: a JSON text holding an array of at least three JSON texts, one per mission.
bool TasksData::LoadSetsFromText(std::string_view text, const std::string& source,
                                 std::vector<std::vector<Task>>& sets) {
    sets.clear();
    ++generation;
    std::string error;
    std::optional<std::vector<std::string>> rows = TaskJson::StringArray(text, error);
    if (!rows) return Refuse(source, "the list", error);
    if (rows->empty()) return Refuse(source, "the list", "no set");
    std::vector<std::vector<Task>> loaded;
    for (std::size_t row = 0; row < rows->size(); ++row) {
        const std::string where = "set " + std::to_string(row);
        std::optional<std::vector<std::string>> missions = TaskJson::StringArray((*rows)[row], error);
        if (!missions) return Refuse(source, where, error);
        if (missions->size() < MISSIONS_PER_SET) return Refuse(source, where, "fewer than three missions");
        std::vector<Task> set;
        // Further missions in a row are ignored: of five, the first three are taken.
        for (std::size_t i = 0; i < MISSIONS_PER_SET; ++i) {
            std::optional<Task> task = TaskJson::ParseTask((*missions)[i], error);
            if (!task) return Refuse(source, where + ", mission " + std::to_string(i), error);
            set.push_back(std::move(*task));
        }
        loaded.push_back(std::move(set));
    }
    sets = std::move(loaded);
    return true;
}

bool TasksData::LoadTemplatesFromText(std::string_view text, const std::string& source) {
    templates.clear();
    ++generation;
    // With exceptions off, malformed text comes back as a discarded value.
    nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) return Refuse(source, "the list", "not a JSON object");
    // One slot per kind, by its number; a kind the file does not name keeps the empty template.
    std::vector<TaskTemplate> loaded(TASK_TYPE_COUNT);
    for (const auto& [name, value] : object.items()) {
        const std::string where = "\"" + name + "\"";
        std::optional<TaskType> type = ParseTaskType(name);
        if (!type) return Refuse(source, where, "unknown mission kind");
        if (!value.is_string()) return Refuse(source, where, "not a JSON text");
        std::string error;
        std::optional<TaskTemplate> parsed = TaskJson::ParseTemplate(value.get<std::string>(), error);
        if (!parsed) return Refuse(source, where, error);
        loaded[static_cast<std::size_t>(*type)] = std::move(*parsed);
    }
    templates = std::move(loaded);
    return true;
}

std::vector<std::vector<Task>> TasksData::AllSets() {
    std::vector<std::vector<Task>> all = storylineTasks;
    all.insert(all.end(), repeatableTasks.begin(), repeatableTasks.end());
    return all;
}

// The reference can point into the loaded list, which a reload replaces, so copy the template to
// keep it.
const TaskTemplate& TasksData::TemplateFor(TaskType type) {
    static const TaskTemplate empty;
    const auto index = static_cast<std::size_t>(type);
    return index < templates.size() ? templates[index] : empty;
}

} // namespace lanebound
