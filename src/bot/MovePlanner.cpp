// The forward model of the planner: fixed 60 Hz steps of lane position, height and roll by the
// runner's movement rules, with the runner's body tested against the items of the lanes it overlaps.
#include "bot/MovePlanner.h"

#include "track/runner/RunnerStep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace lanebound {

namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr float FEET_CLEARANCE = 0.5f;
// Ground the body is carried onto in one frame: its steepest walkable slope (1 unit up for each
// unit forward) plus the ledge it steps over. Anything higher it meets from the side.
constexpr float SLOPE_CLIMB = 1.0f;
constexpr float STEP_UP = 0.5f;

constexpr float DEATH = -1.0e6f;
constexpr float STUMBLE = -3.0e4f;
constexpr float SECOND_STUMBLE = -4.0e5f;
constexpr float PER_MOVE = -3.0f;
constexpr float PICKUP = 60.0f;
constexpr float BLOCKED_MOVE = -200.0f;

bool Overlaps(float aLo, float aHi, float bLo, float bHi) { return aLo < bHi && bLo < aHi; }

// Height of the capsule's underside above the feet where it reaches an item dz ahead or behind:
// its rounded bottom stands clear of the ground ahead and behind, so the lip of a train roof it
// runs onto from a ramp is not a hit.
float BottomLift(float r, float dz) {
    const float d = std::min(dz, r);
    return std::max(FEET_CLEARANCE, r - std::sqrt(r * r - d * d));
}

} // namespace

MovePlanner::Plan MovePlanner::Choose(const TrackView& view, const Runner& runner, const Tuning& tuning) const {
    constexpr Move MOVES[] = {Move::Left, Move::Right, Move::Jump, Move::Roll};
    const int gap = tuning.gestureFrames;
    const int laterFrames[] = {gap, gap * 2, gap * 3 + 2, gap * 5, gap * 7, gap * 10};
    Plan best = Simulate(view, runner, tuning, Move::None, Move::None, 0);
    auto consider = [&](Move first, Move second, int frame) {
        Plan plan = Simulate(view, runner, tuning, first, second, frame);
        if (plan.score > best.score) best = plan;
    };
    for (Move first : MOVES) consider(first, Move::None, 0);
    for (int frame : laterFrames) {
        for (Move second : MOVES) consider(Move::None, second, frame);
    }
    for (Move first : MOVES) {
        for (int frame : laterFrames) {
            for (Move second : MOVES) consider(first, second, frame);
        }
    }
    return best;
}

MovePlanner::Plan MovePlanner::Simulate(const TrackView& view, const Runner& runner, const Tuning& tuning, Move first,
                                        Move second, int secondFrame, std::vector<Frame>* path) const {
    Plan plan;
    plan.first = first;
    plan.second = second;
    plan.secondFrame = secondFrame;
    const RunnerTuning& rules = tuning.runner;
    const RunnerTuning::Body& body = rules.body;
    const float jumpHeight = rules.jumpHeightNormal;
    // Lanes a frame of a lane change covers.
    const float laneStep = STEP / RunnerStep::LaneChangeDuration(rules, runner.speed);
    float z = runner.z, lanePos = runner.lanePosition, y = runner.y;
    RunnerState motion;
    motion.verticalSpeed = runner.verticalSpeed;
    motion.rollLeft = runner.rollLeft;
    motion.isRolling = runner.rollLeft > 0.0f;
    motion.isJumping = runner.jumping;
    motion.isFalling = runner.falling;
    motion.inAirJump = runner.inAirJump;
    int target = runner.targetLane;
    bool grounded = runner.grounded;
    int pickups = 0;
    float penalty = 0.0f;
    int moves = (first != Move::None) + (second != Move::None);
    std::array<std::vector<char>, 3> touched;
    for (int lane = 0; lane < 3; ++lane) touched[static_cast<std::size_t>(lane)].assign(view.Lane(lane).size(), 0);
    bool stumbled = runner.stumbledRecently;

    auto inZone = [&](TrackView::Kind kind) {
        const int lane = TrackView::LaneOf(TrackView::LaneX(0) + lanePos * TrackView::LANE_SPACING);
        for (const TrackView::Item& item : view.Lane(lane)) {
            if (item.zMin > z) break;
            if (item.kind == kind && item.zMax >= z) return true;
        }
        return false;
    };
    auto apply = [&](Move move) {
        switch (move) {
        case Move::None: break;
        case Move::Left:
        case Move::Right:
            if (inZone(TrackView::Kind::NoTurn)) {
                penalty += BLOCKED_MOVE;
                break;
            }
            target = std::clamp(target + (move == Move::Left ? -1 : 1), 0, 2);
            break;
        case Move::Jump:
            if (inZone(TrackView::Kind::NoJump)) {
                penalty += BLOCKED_MOVE;
                break;
            }
            // As the runner takes it: a jump in the air is held for the landing, unless the body
            // only just left the ground without jumping.
            if (RunnerStep::Jump(rules, motion, grounded, RunnerStep::CanJumpInAir(rules, motion), jumpHeight) ==
                RunnerStep::JumpResult::TakeOff)
                grounded = false;
            break;
        case Move::Roll: RunnerStep::Roll(rules, motion, false, jumpHeight); break;
        }
    };

    const int frames = static_cast<int>(tuning.horizon / STEP);
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == tuning.latencyFrames) apply(first);
        if (second != Move::None && frame == secondFrame + tuning.latencyFrames) apply(second);
        const float yBefore = y;
        z += runner.speed * STEP;
        const float goal = static_cast<float>(target);
        if (lanePos < goal) lanePos = std::min(goal, lanePos + laneStep);
        if (lanePos > goal) lanePos = std::max(goal, lanePos - laneStep);
        const int lane = std::clamp(static_cast<int>(std::lround(lanePos)), 0, 2);
        // Slopes and steps carry the body up; a roof beside it is no ground until it is above it.
        const float ground = view.GroundAt(lane, z, yBefore + SLOPE_CLIMB * runner.speed * STEP + STEP_UP);
        // The ground is the planner's own (its view of the track): it stops the fall.
        RunnerStep::Fall(rules, motion, grounded, false, STEP);
        y += RunnerStep::Rise(motion, false, STEP);
        if (y <= ground + 0.05f) {
            y = ground;
            motion.verticalSpeed = 0.0f;
            motion.isJumping = motion.isFalling = false;
            grounded = true;
        } else if (y > ground + 0.5f) {
            grounded = false;
        }
        if (grounded && motion.inAirJump) {
            motion.inAirJump = false;
            RunnerStep::Jump(rules, motion, grounded, false, jumpHeight);
            grounded = false;
        }
        RunnerStep::AdvanceRoll(motion, STEP);
        if (path) path->push_back({z, lanePos, y, motion.isRolling});

        const float worldX = TrackView::LaneX(0) + lanePos * TrackView::LANE_SPACING;
        const float xLo = worldX - body.radius, xHi = worldX + body.radius;
        const float zLo = z - body.radius, zHi = z + body.radius;
        const float yHi = y + body.Top(motion.isRolling);
        for (int l = 0; l < 3; ++l) {
            const float laneX = TrackView::LaneX(l);
            if (xHi < laneX - TrackView::LANE_SPACING * 0.5f || xLo > laneX + TrackView::LANE_SPACING * 0.5f) continue;
            const auto& items = view.Lane(l);
            for (std::size_t i = 0; i < items.size(); ++i) {
                const TrackView::Item& item = items[i];
                if (item.zMin > zHi) break;
                if (item.zMax < zLo || !Overlaps(xLo, xHi, item.xMin, item.xMax)) continue;
                char& seen = touched[static_cast<std::size_t>(l)][i];
                const float yLo = y + BottomLift(body.radius, std::max({0.0f, item.zMin - z, z - item.zMax}));
                switch (item.kind) {
                case TrackView::Kind::Solid:
                    if (Overlaps(yLo, yHi, item.yMin, item.yMax)) {
                        plan.deathFrame = frame;
                        plan.deathBy = item.name;
                    }
                    break;
                case TrackView::Kind::Stumble:
                    if (!seen && Overlaps(yLo, yHi, item.yMin, item.yMax)) {
                        seen = 1;
                        ++plan.stumbles;
                        penalty += stumbled ? SECOND_STUMBLE : STUMBLE;
                        stumbled = true;
                    }
                    break;
                case TrackView::Kind::Water:
                    // The body reaches water behind and ahead of its centre, as the trigger does.
                    if (y < item.yMax && view.IsWaterAt(l, std::clamp(z, item.zMin, item.zMax))) {
                        plan.deathFrame = frame;
                        plan.deathBy = item.name;
                    }
                    break;
                case TrackView::Kind::Coin:
                case TrackView::Kind::Pickup:
                    // The standing body collects what it reaches.
                    if (!seen && Overlaps(y, y + body.height, item.yMin, item.yMax)) {
                        seen = 1;
                        if (item.kind == TrackView::Kind::Coin) ++plan.coins;
                        else ++pickups;
                    }
                    break;
                default: break;
                }
                if (plan.deathFrame >= 0) break;
            }
            if (plan.deathFrame >= 0) break;
        }
        if (plan.deathFrame >= 0) break;
    }
    if (plan.deathFrame >= 0) {
        plan.score = DEATH + static_cast<float>(plan.deathFrame) * 1000.0f;
        return plan;
    }
    plan.score = penalty + PER_MOVE * static_cast<float>(moves) + tuning.coinWeight * static_cast<float>(plan.coins) +
                 (tuning.coinWeight > 0.0f ? PICKUP * static_cast<float>(pickups) : 0.0f) -
                 2.0f * std::abs(static_cast<float>(target) - 1.0f);
    return plan;
}

} // namespace lanebound
