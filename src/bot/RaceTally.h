// The races of an autoplaying session: for each finished race its course, the player's finish
// time and frame, place, and the opponents it ran against; the report's "races".
#pragma once

#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace lanebound {

class RaceTally {
public:
    struct Opponent {
        std::string name;
        int finishMs = 0;
    };
    struct Race {
        std::string course;
        int finishMs = 0;
        int finishFrame = 0;
        int position = 0;
        int coins = 0;
        std::vector<Opponent> opponents;
    };

    RaceTally();
    ~RaceTally();
    RaceTally(const RaceTally&) = delete;
    RaceTally& operator=(const RaceTally&) = delete;

    const std::vector<Race>& Races() const { return _races; }

private:
    void OnFinished();

    std::vector<Race> _races;
    engine::EventHandle _finishedHandle = 0;
};

} // namespace lanebound
