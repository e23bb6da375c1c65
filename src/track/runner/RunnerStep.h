// The runner's motion as a step from state and input to new state: jump, roll, gravity and the
// timed lane change, with the runner's own tuning. The runner's body calls each rule at its place
// in the frame; whatever predicts the runner (the autoplaying player's planner, the piece checker)
// calls the same rules, or `Step` for a whole frame in the runner's order. Nothing here touches the
// world: the caller moves the body by the rise it is given and says whether it stands on ground.
#pragma once

#include "track/runner/RunnerTuning.h"

namespace lanebound {

// A lane change under way: the continuous lane coordinate goes from `begin` to `end` as the
// progress `f` goes from 0 to 1; the change is over on the first step after `f` passed 1.
struct LaneChange {
    float begin = 1.0f;
    int end = 1;
    float span = 0.0f;     // s for the whole way
    float duration = 0.0f; // s of a full one-lane change (a queued change keeps it)
    float f = 0.0f;
};

struct RunnerState {
    float verticalSpeed = 0.0f; // units/s, up
    bool isJumping = false;
    bool isFalling = false;
    bool isRolling = false;
    bool inAirJump = false; // a jump held for the next grounded frame
    float rollLeft = 0.0f;  // s of the roll still to come

    // Lanes: the lane reached, the continuous coordinate, the lane moved to and the moves under way.
    int trackIndex = 1;
    float trackIndexPosition = 1.0f;
    int trackIndexTarget = 1;
    int trackMovement = 0;     // -1, +1 while a change runs (and after a refused one), else 0
    int trackMovementNext = 0; // one queued change in the running direction
    bool changing = false;
    LaneChange lane;
};

class RunnerStep {
public:
    enum class Move { None, Left, Right, Jump, Roll };
    enum class JumpResult { TakeOff, Held, Refused };
    enum class Contact { None, Grounded, Landed };
    enum class LaneStart { Started, Queued, Blocked };

    // Speed a roll from a height drives the body down at (units/s).
    static constexpr float ROLL_FROM_HEIGHT_SPEED = -250.0f;
    // Gravity is this much stronger while a runner on stairs falls.
    static constexpr float STAIR_FALL_GRAVITY_FACTOR = 20.0f;
    // How far a runner on stairs is pressed down each frame (units).
    static constexpr float STAIR_PRESS = 250.0f;

    // Take-off speed of a jump of height h: √(2·h·gravity).
    static float JumpSpeed(const RunnerTuning& tuning, float h);
    // Forward distance of a jump of height h at forward speed `forwardSpeed`.
    static float JumpLength(const RunnerTuning& tuning, float forwardSpeed, float h);
    // Seconds of a full one-lane change at forward speed `forwardSpeed`.
    static float LaneChangeDuration(const RunnerTuning& tuning, float forwardSpeed);

    // The in-air allowance: not jumping already, not rising, and falling slower than the tolerance.
    static bool CanJumpInAir(const RunnerTuning& tuning, const RunnerState& state);
    // A jump of height h: takes off when grounded or `canJump`; otherwise held while falling.
    static JumpResult Jump(const RunnerTuning& tuning, RunnerState& state, bool grounded, bool canJump, float h);
    // A roll: drives the body down (at the take-off speed of a jump of height h, or from a height at
    // ROLL_FROM_HEIGHT_SPEED) for the roll's duration. False, changing nothing, while rolling.
    static bool Roll(const RunnerTuning& tuning, RunnerState& state, bool fromHeight, float h);
    // Counts a running roll down by dt; true on the step that ends it.
    static bool AdvanceRoll(RunnerState& state, float dt);

    // The first half of gravity, before it is applied: a body moving down onto the ground stops
    // there, and a jump or fall that was under way has landed.
    static Contact Land(RunnerState& state, bool grounded);
    // The second half: gravity for dt; true when the runner starts to fall (its hang time).
    static bool Fall(const RunnerTuning& tuning, RunnerState& state, bool grounded, bool stairing, float dt);
    // Height the forward step moves the body by this frame.
    static float Rise(const RunnerState& state, bool stairing, float dt);

    // A lane change request (move −1 or +1): one in the running direction is only queued (true).
    static bool QueueLaneChange(RunnerState& state, int move);
    // Whether a lane lies beyond the outer lanes of a track of `lanes` lanes.
    static bool IsOffTrack(int lane, int lanes);
    // The lane-change sequence's start: where from, where to, how long (`duration` s a full lane).
    static LaneChange StartLaneChange(float trackIndexPosition, int newTrackIndex, float duration);
    // One step of a change: the new progress (the lane coordinate follows it, see LanePosition).
    static float AdvanceLaneChange(LaneChange& change, float dt);
    static float LanePosition(const LaneChange& change);

    // The lane rules on a state, as the runner's lane-change sequence plays them: a request that is
    // not queued starts a change (its first step at once) or, beyond the outer lanes, is refused and
    // keeps the refused direction.
    static LaneStart ChangeLane(RunnerState& state, int move, float duration, float dt, int lanes = 3);
    // The later steps of a running change: on the step after the progress passed 1 the lane is
    // reached and a queued change starts (its first step at once); otherwise the progress moves on.
    static void AdvanceLanes(RunnerState& state, float dt, int lanes = 3);

    struct Input {
        float dt = 1.0f / 60.0f;
        bool grounded = true;  // the body stood on ground when the last forward step ended
        Move move = Move::None; // the gesture read this frame
        float forwardSpeed = 110.0f;
        int lanes = 3;
    };
    struct Result {
        RunnerState state;
        float rise = 0.0f;        // height the forward step moves the body by
        float lanePosition = 1.0f; // lane coordinate the forward step carries the body to
    };
    // A whole frame in the runner's order: a jump held since the last frame, the gesture, gravity,
    // the forward step, then the running lane change and roll.
    static Result Step(const RunnerTuning& tuning, const RunnerState& state, const Input& input);
};

} // namespace lanebound
