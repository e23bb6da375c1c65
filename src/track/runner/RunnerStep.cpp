// The runner's motion rules. The arithmetic is the runner's own, in its order: the game's runs
// depend on every rounding.
#include "track/runner/RunnerStep.h"

#include <algorithm>
#include <cmath>

namespace lanebound {

namespace {

float ClampedLerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

} // namespace

// With gravity 200 and height 20 this is the root of 8000, about 89.4 units/s.
float RunnerStep::JumpSpeed(const RunnerTuning& tuning, float h) { return std::sqrt(2.0f * h * tuning.gravity); }

// Rise and fall take equal time, so the air time is twice the speed over gravity: about 0.89 s
// with the default tuning, or 98 units at speed 110.
float RunnerStep::JumpLength(const RunnerTuning& tuning, float forwardSpeed, float h) {
    return 2.0f * forwardSpeed * JumpSpeed(tuning, h) / tuning.gravity;
}

// The speed must not be zero. At 110 a change over 30 units takes about 0.27 s.
float RunnerStep::LaneChangeDuration(const RunnerTuning& tuning, float forwardSpeed) {
    return tuning.characterChangeTrackLength / forwardSpeed;
}

// With the default tolerance the open range is above -30 up to and including 0. Under gravity 200
// that lasts about 0.15 s after the speed passes zero.
bool RunnerStep::CanJumpInAir(const RunnerTuning& tuning, const RunnerState& state) {
    return !state.isJumping && state.verticalSpeed <= 0.0f && state.verticalSpeed > tuning.verticalSpeed_jumpTolerance;
}

RunnerStep::JumpResult RunnerStep::Jump(const RunnerTuning& tuning, RunnerState& state, bool grounded, bool canJump,
                                        float h) {
    if (grounded || canJump) {
        state.isFalling = false;
        state.isJumping = true;
        state.verticalSpeed = JumpSpeed(tuning, h);
        return JumpResult::TakeOff;
    }
    // Too late for the allowance but on the way down: the request is remembered and Step releases
    // it on the next grounded frame. While rising, the request is dropped.
    if (state.verticalSpeed < 0.0f) {
        state.inAirJump = true;
        return JumpResult::Held;
    }
    return JumpResult::Refused;
}

bool RunnerStep::Roll(const RunnerTuning& tuning, RunnerState& state, bool fromHeight, float h) {
    if (state.isRolling) return false;
    // Replaces the current speed, so a roll in mid-jump turns the runner downwards at once. The
    // jumping flag stays set until Land clears it.
    state.verticalSpeed = fromHeight ? ROLL_FROM_HEIGHT_SPEED : -JumpSpeed(tuning, h);
    state.isRolling = true;
    state.rollLeft = tuning.rollDuration;
    return true;
}

bool RunnerStep::AdvanceRoll(RunnerState& state, float dt) {
    if (!state.isRolling) return false;
    state.rollLeft -= dt;
    if (state.rollLeft > 0.0f) return false;
    state.rollLeft = 0.0f;
    state.isRolling = false;
    return true;
}

// Needs a downward speed as well as ground contact, so a jump that has just taken off from the
// ground keeps its upward speed.
RunnerStep::Contact RunnerStep::Land(RunnerState& state, bool grounded) {
    if (!(state.verticalSpeed < 0.0f && grounded)) return Contact::None;
    state.verticalSpeed = 0.0f;
    if (!state.isJumping && !state.isFalling) return Contact::Grounded;
    state.isJumping = false;
    state.isFalling = false;
    return Contact::Landed;
}

bool RunnerStep::Fall(const RunnerTuning& tuning, RunnerState& state, bool grounded, bool stairing, float dt) {
    const float g = state.isFalling && stairing ? tuning.gravity * STAIR_FALL_GRAVITY_FACTOR : tuning.gravity;
    // Applied on the ground too: at 60 frames per second gravity 200 leaves -3.33 units/s, which
    // presses the body down slightly and gives Land a negative speed to clear next frame.
    state.verticalSpeed -= g * dt;
    // The falling state begins once, and not during a roll or on stairs; the speed has changed by
    // now in either case.
    if (grounded || state.isFalling || !(state.verticalSpeed < tuning.verticalFallSpeedLimit) || state.isRolling ||
        stairing)
        return false;
    state.isFalling = true;
    return true;
}

float RunnerStep::Rise(const RunnerState& state, bool stairing, float dt) {
    // On stairs the fixed press replaces the speed and does not scale with dt; a jump is exempt so
    // that it can leave the steps.
    if (stairing && !state.isJumping) return -STAIR_PRESS;
    return state.verticalSpeed * dt;
}

bool RunnerStep::QueueLaneChange(RunnerState& state, int move) {
    if (move != state.trackMovement) return false;
    state.trackMovementNext = move;
    return true;
}

bool RunnerStep::IsOffTrack(int lane, int lanes) { return lane < 0 || lane >= lanes; }

LaneChange RunnerStep::StartLaneChange(float trackIndexPosition, int newTrackIndex, float duration) {
    LaneChange change;
    change.begin = trackIndexPosition;
    change.end = newTrackIndex;
    const float distance = std::abs(static_cast<float>(newTrackIndex) - trackIndexPosition);
    // The time shrinks with the distance: from 1.4 to lane 1 the change takes 0.4 of a full lane's
    // duration.
    change.span = distance * duration;
    change.duration = duration;
    return change;
}

float RunnerStep::AdvanceLaneChange(LaneChange& change, float dt) {
    // A change of no length (already there) or no time completes at once.
    change.f = change.span > 0.0f ? change.f + dt / change.span : 2.0f;
    // Progress may pass 1; LanePosition clamps it, so the runner does not overshoot the lane.
    return change.f;
}

float RunnerStep::LanePosition(const LaneChange& change) {
    return ClampedLerp(change.begin, static_cast<float>(change.end), change.f);
}

RunnerStep::LaneStart RunnerStep::ChangeLane(RunnerState& state, int move, float duration, float dt, int lanes) {
    // Must come before the state is touched, because a queued request leaves the running change as
    // it is.
    if (QueueLaneChange(state, move)) return LaneStart::Queued;
    state.trackMovement = move;
    state.trackMovementNext = 0;
    // A new request ends the change under way where it stands.
    state.changing = false;
    // Counts from the lane aimed at, not the one last reached. Turning back at 1.4 on the way from
    // 1 to 2 therefore aims at lane 1.
    const int newTrackIndex = state.trackIndexTarget + move;
    if (IsOffTrack(newTrackIndex, lanes)) return LaneStart::Blocked;
    state.trackIndexTarget = newTrackIndex;
    // Starts from the continuous position, so a change that replaces another one does not jump
    // sideways.
    state.lane = StartLaneChange(state.trackIndexPosition, newTrackIndex, duration);
    state.changing = true;
    AdvanceLaneChange(state.lane, dt);
    state.trackIndexPosition = LanePosition(state.lane);
    return LaneStart::Started;
}

void RunnerStep::AdvanceLanes(RunnerState& state, float dt, int lanes) {
    if (!state.changing) return;
    // The step that passed 1 has already put the position on the lane; this later step only
    // settles the state and starts what is queued.
    if (state.lane.f > 1.0f) {
        state.changing = false;
        state.trackIndex = state.lane.end;
        const int next = state.trackMovementNext;
        // Cleared before the queued move starts. Otherwise ChangeLane would see the same direction
        // still running and queue the move again.
        state.trackMovement = 0;
        if (next != 0) ChangeLane(state, next, state.lane.duration, dt, lanes);
        return;
    }
    AdvanceLaneChange(state.lane, dt);
    state.trackIndexPosition = LanePosition(state.lane);
}

RunnerStep::Result RunnerStep::Step(const RunnerTuning& tuning, const RunnerState& state, const Input& input) {
    Result out;
    RunnerState& s = out.state;
    // Works on a copy, so a planner can try several moves from one unchanged state.
    s = state;
    const float h = tuning.jumpHeightNormal;
    // The end of the last frame: a held jump goes off once the body stands.
    if (input.grounded && s.inAirJump) {
        Jump(tuning, s, input.grounded, CanJumpInAir(tuning, s), h);
        // Cleared after the jump, so one held request gives one take-off.
        s.inAirJump = false;
    }
    bool laneStarted = false, rollStarted = false;
    switch (input.move) {
    case Move::None: break;
    case Move::Jump: Jump(tuning, s, input.grounded, CanJumpInAir(tuning, s), h); break;
    case Move::Roll: rollStarted = Roll(tuning, s, false, h); break;
    case Move::Left:
    case Move::Right:
        laneStarted = ChangeLane(s, input.move == Move::Left ? -1 : 1,
                                 LaneChangeDuration(tuning, input.forwardSpeed), input.dt, input.lanes) ==
                      LaneStart::Started;
        break;
    }
    // The gesture comes first, so a jump from the ground is already rising when Land looks.
    // Gravity follows, and the rise is taken from the speed it leaves.
    Land(s, input.grounded);
    Fall(tuning, s, input.grounded, false, input.dt);
    out.rise = Rise(s, false, input.dt);
    // Read before the running change advances: the body moves to the position reached by the end
    // of the last frame, or to the first step of a change started now.
    out.lanePosition = s.trackIndexPosition;
    // The sequences run after the forward step; one that started this frame took its first step.
    if (!laneStarted) AdvanceLanes(s, input.dt, input.lanes);
    if (!rollStarted) AdvanceRoll(s, input.dt);
    return out;
}

} // namespace lanebound
