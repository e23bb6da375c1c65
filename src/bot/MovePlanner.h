// Plans the autoplaying runner's next move: every short sequence of one or two moves (lane change,
// jump, roll) is played forward with the runner's own movement rules over what the track view shows, and
// the sequence that lives longest, stumbles least and collects most wins. Only the first move is
// made; the plan is made afresh a few frames later.
#pragma once

#include "bot/TrackView.h"
#include "track/runner/RunnerTuning.h"

#include <string>
#include <vector>

namespace lanebound {

class MovePlanner {
public:
    enum class Move { None, Left, Right, Jump, Roll };

    // The runner as a player sees it.
    struct Runner {
        float z = 0.0f;
        float lanePosition = 1.0f; // 0..2, continuous during a lane change
        int targetLane = 1;
        float y = 0.0f;            // feet
        float verticalSpeed = 0.0f;
        bool grounded = true;
        bool jumping = false;      // in a jump's rise or fall: a jump now waits for the landing
        bool falling = false;
        bool inAirJump = false;    // a jump asked for in the air, made on landing
        float rollLeft = 0.0f;     // s of roll still to come; 0 when not rolling
        float speed = 110.0f;      // units/s forward
        bool stumbledRecently = false; // a stumble now would be the second in the window
    };

    struct Tuning {
        float horizon = 1.5f;      // s played forward
        float coinWeight = 20.0f;  // 0: ignore coins
        RunnerTuning runner;       // the runner's own movement tuning
        // The swipe is read as the finger moves, the frame after injection, and the move's first
        // step runs in that frame: it shows one simulated frame on.
        int latencyFrames = 2;
        int gestureFrames = 4;     // the least spacing between two gestures
    };

    struct Plan {
        Move first = Move::None;
        Move second = Move::None;
        int secondFrame = 0;
        float score = 0.0f;
        int deathFrame = -1;       // -1: survives the horizon
        int stumbles = 0;
        int coins = 0;
        std::string deathBy;       // name of what the model ran into
    };

    // Where the model puts the runner after each simulated frame.
    struct Frame {
        float z = 0.0f;
        float lanePosition = 1.0f;
        float y = 0.0f;
        bool rolling = false;
    };

    // The best plan from the runner's state over the view; ties keep the earlier candidate.
    Plan Choose(const TrackView& view, const Runner& runner, const Tuning& tuning) const;
    // Plays one plan forward and scores it; `path`, when given, receives every frame played.
    Plan Simulate(const TrackView& view, const Runner& runner, const Tuning& tuning, Move first, Move second,
                  int secondFrame, std::vector<Frame>* path = nullptr) const;
};

} // namespace lanebound
