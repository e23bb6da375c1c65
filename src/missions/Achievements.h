// The 20 long-term goals beside the current missions ("Text/Task/Achievements"): counted by the
// mission manager with the missions' rules, paid when the player collects them.
#pragma once

#include "missions/Task.h"

#include <string>
#include <string_view>
#include <vector>

namespace lanebound {

class Achievements {
public:
    static constexpr int NUMBER_OF_ACHIEVEMENTS = 20;
    static constexpr const char* PATH = "Text/Task/Achievements";

    // Reads the data file; on a missing file or a refused text the list is left as it was.
    static bool LoadFile();
    // The same from a text (`source` names the file in log lines).
    static bool LoadFromText(std::string_view text, const std::string& source);

    // In file order; achievement i is the mission manager's entry i + 3. At most
    // NUMBER_OF_ACHIEVEMENTS are used, one per stored progress and reward slot.
    static std::vector<Task> achievementArray;
    // Raised by one on every successful load.
    static int Generation() { return generation; }

private:
    static int generation;
};

} // namespace lanebound
