// Proves that a runner can get through a piece: a search over rows, lanes and heights with the
// moves a player has (run, jump, roll, lane change) at a given forward speed, using the runner's
// default jump, roll and lane-change lengths. Moves are taken conservatively (no combined moves).
#pragma once

#include "track/catalogue/PieceRecord.h"

#include <string>
#include <vector>

namespace lanebound {

struct PassabilityRules {
    float jumpHeight = 20.0f;     // the runner's normal jump
    float gravity = 200.0f;
    float rollDuration = 0.6f;    // the roll clip
    float changeTrackLength = 30.0f; // z a lane change takes
    float runnerLength = 6.0f;    // the runner's touch capsule front to back: it is still beside what it
                                  // just passed when the change starts, and already beside what comes
                                  // next before the change ends
    float trainHeight = 29.0f;    // roof height of a standing train
};

class PassabilityChecker {
public:
    // A route from startLane at the piece start to its end at forward speed v, as a list of moves
    // ("run", "jump", "roll", "left", "right"); empty with `found` false when there is none.
    static std::vector<std::string> FindRoute(const PieceRecord& piece, float speed, int startLane, bool& found,
                                              const PassabilityRules& rules = {});
    // Every start lane at every speed has a route; otherwise why not, one line per failure.
    static bool IsPassable(const PieceRecord& piece, const std::vector<float>& speeds, std::vector<std::string>& failures,
                           const PassabilityRules& rules = {});
    // Height of what stands in a cell (a runner's feet must stay above it while passing).
    static float ObstacleTop(CellKind kind, const PassabilityRules& rules);
};

} // namespace lanebound
