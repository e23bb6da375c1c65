// Proves that a runner can get through a piece: a search over rows, lanes and heights with the
// moves a player has (run, jump, roll, lane change) at a given forward speed, each played by the
// runner's own movement step with the runner's tuning. Moves are taken conservatively (no combined
// moves).
#pragma once

#include "track/catalogue/PieceRecord.h"
#include "track/runner/RunnerTuning.h"

#include <string>
#include <vector>

namespace lanebound {

struct PassabilityRules {
    RunnerTuning runner;       // the runner's movement tuning
    float trainHeight = 29.0f; // roof height of a standing train
};

class PassabilityChecker {
public:
    // A move played from a standing runner on level ground at a steady forward speed, frame by
    // frame as the runner makes it: where each frame's forward step left the body (distance run,
    // height, lane coordinate from the start lane), and how far it ran until the move was over
    // (landed, stood up, reached the lane).
    struct PlayedMove {
        std::vector<float> z{0.0f}, y{0.0f}, lane{0.0f};
        std::vector<bool> rolling{false};
        float length = 0.0f;

        // Height `dz` units after the move began, between the frames around it (0 once over).
        float HeightAt(float dz) const;
        // Distance run when the lane coordinate first reached `across` lanes from the start.
        float ZAcross(float across) const;
    };

    // A route from startLane at the piece start to its end at forward speed v, as a list of moves
    // ("run", "jump", "roll", "left", "right"); empty with `found` false when there is none.
    static std::vector<std::string> FindRoute(const PieceRecord& piece, float speed, int startLane, bool& found,
                                              const PassabilityRules& rules = {});
    // Every start lane at every speed has a route; otherwise why not, one line per failure.
    static bool IsPassable(const PieceRecord& piece, const std::vector<float>& speeds, std::vector<std::string>& failures,
                           const PassabilityRules& rules = {});
    // Height of what stands in a cell (a runner's feet must stay above it while passing).
    static float ObstacleTop(CellKind kind, const PassabilityRules& rules);
    // Rows a move of a route takes from its start at forward speed v (a lane change with the body's
    // own depth: it is still beside what it just passed when the change starts, and already beside
    // what comes next before the change ends).
    static int MoveRows(const PieceRecord& piece, float speed, const std::string& move, const PassabilityRules& rules);
    // How the search plays a move ("jump", "roll", "left", "right") at forward speed v.
    static PlayedMove Play(const std::string& move, float speed, const PassabilityRules& rules);
};

} // namespace lanebound
