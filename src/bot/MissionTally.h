// The autoplay report's record of missions: the sets and missions completed during the session
// (heard from the mission manager as they happen), and as the session ends the score multiplier
// and the achievements reached and under way.
#pragma once

#include "engine/core/Event.h"

#include <map>
#include <string>

namespace lanebound {

class MissionTally {
public:
    MissionTally();
    ~MissionTally();
    MissionTally(const MissionTally&) = delete;
    MissionTally& operator=(const MissionTally&) = delete;

    // {"sets_completed", "missions_completed": {target: n}, "current_set", "multiplier",
    //  "achievements_completed", "achievements_in_progress"} as JSON text.
    std::string ToJson() const;

    int setsCompleted = 0;
    // Missions of the current set completed, by the target they listened to.
    std::map<std::string, int> missionsByTarget;

private:
    engine::EventHandle _entry = 0;
    engine::EventHandle _set = 0;
};

} // namespace lanebound
