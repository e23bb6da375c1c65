/*
 * Turns the achievements text into the shared task list in two stages: the outer array gives one
 * string per row, and each string is then parsed as a JSON object of its own. Rows gather in a
 * local list first, so one refused row discards the whole load.
 */
#include "missions/Achievements.h"

#include "missions/TaskJson.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace lanebound {

std::vector<Task> Achievements::achievementArray;
int Achievements::generation = 0;

bool Achievements::LoadFile() {
    std::optional<std::string> text = engine::Resources::LoadText(PATH);
    if (!text) {
        engine::Log::Error(std::string(PATH) + ": The file is not exist.");
        return false;
    }
    return LoadFromText(*text, PATH);
}

bool Achievements::LoadFromText(std::string_view text, const std::string& source) {
    std::string error;
    std::optional<std::vector<std::string>> rows = TaskJson::StringArray(text, error);
    if (!rows || rows->empty()) {
        engine::Log::Error(source + ": Error, the file is empty.");
        return false;
    }
    std::vector<Task> loaded;
    for (std::size_t row = 0; row < rows->size(); ++row) {
        std::optional<Task> task = TaskJson::ParseTask((*rows)[row], error);
        if (!task) {
            engine::Log::Error(source + ": achievement " + std::to_string(row) + ": " + error + "; the file is not used.");
            return false;
        }
        loaded.push_back(std::move(*task));
    }
    // A wrong count is accepted with a warning: 22 rows are cut to 20, while 18 stay 18, so the
    // list can be shorter than NUMBER_OF_ACHIEVEMENTS.
    if (loaded.size() != static_cast<std::size_t>(NUMBER_OF_ACHIEVEMENTS)) {
        engine::Log::Warning(source + ": " + std::to_string(loaded.size()) + " achievements instead of " +
                             std::to_string(NUMBER_OF_ACHIEVEMENTS) + "; only the first " +
                             std::to_string(NUMBER_OF_ACHIEVEMENTS) + " are counted.");
        if (loaded.size() > static_cast<std::size_t>(NUMBER_OF_ACHIEVEMENTS)) loaded.resize(NUMBER_OF_ACHIEVEMENTS);
    }
    // Replacing the vector invalidates references to the old tasks; the raised generation reveals
    // that.
    achievementArray = std::move(loaded);
    ++generation;
    return true;
}

} // namespace lanebound
