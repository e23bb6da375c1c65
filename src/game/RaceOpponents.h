// Puts the race's opponents on the track: picks the recorded races to run against (RaceCourses),
// builds a runner body for each from the player's own runner template (the same model and
// movement tuning; the opponent's body and looks in place of the player's runner components) and
// hands body and record to the race manager.
#pragma once

#include "game/InputRecord.h"

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace lanebound {

class RaceManager;
class RacePlayer;
struct RaceCourse;

class RaceOpponents {
public:
    // The template built from the runner's, registered under this name on first use.
    static constexpr const char* TEMPLATE = "Templates/RaceOpponent";
    // The player's runner components that an opponent's body leaves out or replaces.
    static const std::vector<std::string>& PlayerOnlyComponents();

    // A body replaying the record, initialised and parked out of sight until the race starts;
    // nullptr (logged) when the runner template cannot make one.
    static RacePlayer* Spawn(engine::World& world, const InputRecord& record, int slot);
    // Opponents for the manager's next race on the course (ids 0 and 1); returns how many.
    static int SetUp(engine::World& world, RaceManager& manager, const RaceCourse& course);
};

} // namespace lanebound
