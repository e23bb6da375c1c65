// The mission data files: the templates (how each kind of mission counts and reads), the storyline
// sets and the repeatable sets after them. Read once at start-up; a file that is missing or holds a
// malformed row (naming an unknown kind or target, a missing aim, a set of fewer than three) is
// refused whole, with a log line naming the file and the row, and its list stays empty.
#pragma once

#include "missions/Task.h"

#include <string>
#include <string_view>
#include <vector>

namespace lanebound {

class TasksData {
public:
    static constexpr const char* TEMPLATES_PATH = "Text/Task/taskTemplates";
    static constexpr const char* STORYLINE_PATH = "Text/Task/storylineTasks";
    static constexpr const char* REPEATABLE_PATH = "Text/Task/repeatableTasks";

    // Reads the three files through the resources; true when all three loaded.
    static bool LoadFiles();
    static bool LoadRepeatableTasks();
    static bool LoadStorylineTasks();
    static bool LoadTaskTemplates();

    // The same from texts (`source` names the file in log lines). On a refused text the list is
    // left empty and false is returned.
    static bool LoadSetsFromText(std::string_view text, const std::string& source, std::vector<std::vector<Task>>& sets);
    static bool LoadTemplatesFromText(std::string_view text, const std::string& source);

    // Every storyline set, then every repeatable set, in file order.
    static std::vector<std::vector<Task>> AllSets();
    // The template of a kind; the empty template (it counts coins) when the kind has none.
    static const TaskTemplate& TemplateFor(TaskType type);
    // False when the template file did not load: no mission can be counted.
    static bool HasTemplates() { return !templates.empty(); }
    // Raised by one on every load, so the mission manager knows to build its lists again.
    static int Generation() { return generation; }

    static std::vector<std::vector<Task>> storylineTasks;
    static std::vector<std::vector<Task>> repeatableTasks;
    // One per TaskType number when loaded; empty when the file did not load.
    static std::vector<TaskTemplate> templates;

private:
    static int generation;
};

} // namespace lanebound
