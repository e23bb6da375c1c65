// The forward model of the planner: fixed 60 Hz steps of lane position, height and roll by the
// runner's movement rules, with the runner's body tested against the items of the lanes it overlaps.
// Plans that share their opening frames share one play of them: each first move is played once,
// and every second move branches off a copy of it at the frame it is made.
#include "bot/MovePlanner.h"

#include "track/runner/RunnerStep.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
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

// The lane nearest a lane coordinate: std::lround for the coordinates a body takes (0..2).
int NearestLane(float position) {
    if (position < 0.0f) return 0;
    int lane = static_cast<int>(position);
    if (position - static_cast<float>(lane) >= 0.5f) ++lane;
    return std::min(lane, 2);
}

// Height of the capsule's underside above the feet where it reaches an item dz ahead or behind:
// its rounded bottom stands clear of the ground ahead and behind, so the lip of a train roof it
// runs onto from a ramp is not a hit.
float BottomLift(float r, float dz) {
    const float d = std::min(dz, r);
    return std::max(FEET_CLEARANCE, r - std::sqrt(r * r - d * d));
}

// What every plan from one runner state plays over.
struct Course {
    Course(const TrackView& view, const MovePlanner::Runner& runner, const MovePlanner::Tuning& tuning)
        : view(view), runner(runner), tuning(tuning), rules(tuning.runner), body(rules.body),
          jumpHeight(rules.jumpHeightNormal),
          // Lanes a frame of a lane change covers.
          laneStep(STEP / RunnerStep::LaneChangeDuration(rules, runner.speed)),
          frames(static_cast<int>(tuning.horizon / STEP)) {}
    const TrackView& view;
    const MovePlanner::Runner& runner;
    const MovePlanner::Tuning& tuning;
    const RunnerTuning& rules;
    const RunnerTuning::Body& body;
    float jumpHeight;
    float laneStep;
    int frames;
};

// One plan being played: the runner as the model moves it, what it has met so far and where each
// lane's walk has got to. Copied whole where a plan branches off another; it holds no allocation.
class Playout {
public:
    using Move = MovePlanner::Move;

    explicit Playout(const Course& course) : _course(&course) {
        const MovePlanner::Runner& runner = course.runner;
        z = runner.z;
        lanePos = runner.lanePosition;
        y = runner.y;
        motion.verticalSpeed = runner.verticalSpeed;
        motion.rollLeft = runner.rollLeft;
        motion.isRolling = runner.rollLeft > 0.0f;
        motion.isJumping = runner.jumping;
        motion.isFalling = runner.falling;
        motion.inAirJump = runner.inAirJump;
        target = runner.targetLane;
        grounded = runner.grounded;
        stumbled = runner.stumbledRecently;
    }

    void Apply(Move move);
    // Plays frame `frame`; false once the body has died (in this frame or before).
    bool Step(int frame, std::vector<MovePlanner::Frame>* path);
    bool Dead() const { return deathFrame >= 0; }
    // Whether a move left everything that steers the body as it was (a jump refused while rising,
    // a roll while rolling, a lane change into the wall): the two play on alike.
    bool MovesAlike(const Playout& other) const {
        const RunnerState& a = motion;
        const RunnerState& b = other.motion;
        return target == other.target && grounded == other.grounded && penalty == other.penalty &&
               a.verticalSpeed == b.verticalSpeed && a.isJumping == b.isJumping && a.isFalling == b.isFalling &&
               a.isRolling == b.isRolling && a.inAirJump == b.inAirJump && a.rollLeft == b.rollLeft;
    }
    float Score() const;
    // The plan's figures; the name of what it died on is left to the caller (a string per plan
    // would be an allocation per plan).
    MovePlanner::Plan Result(Move first, Move second, int secondFrame) const {
        MovePlanner::Plan plan;
        plan.first = first;
        plan.second = second;
        plan.secondFrame = secondFrame;
        plan.score = Score();
        plan.deathFrame = deathFrame;
        plan.stumbles = stumbles;
        plan.coins = coins;
        return plan;
    }

    int moves = 0;
    const TrackView::Item* deathBy = nullptr;

private:
    static constexpr std::size_t MASK_WORDS = TrackView::MAX_LANE_ITEMS / 64;

    bool InZone(TrackView::Kind kind) const;
    // Marks item i of the lane as met; false when it already was.
    bool Touch(int lane, std::size_t i) {
        std::uint64_t& word = touched[static_cast<std::size_t>(lane)][i / 64];
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        if (word & bit) return false;
        word |= bit;
        return true;
    }

    const Course* _course;
    float z = 0.0f, lanePos = 1.0f, y = 0.0f;
    RunnerState motion;
    int target = 1;
    bool grounded = true;
    bool stumbled = false;
    int pickups = 0;
    float penalty = 0.0f;
    int deathFrame = -1;
    int stumbles = 0;
    int coins = 0;
    std::array<std::array<std::uint64_t, MASK_WORDS>, 3> touched{};
    std::array<std::size_t, 3> itemCursor{};   // per lane: the items before it are behind the body
    std::array<std::size_t, 3> groundCursor{}; // the same over the lane's walkable items
};

bool Playout::InZone(TrackView::Kind kind) const {
    const int lane = TrackView::LaneOf(TrackView::LaneX(0) + lanePos * TrackView::LANE_SPACING);
    for (const TrackView::Item& item : _course->view.Lane(lane)) {
        if (item.zMin > z) break;
        if (item.kind == kind && item.zMax >= z) return true;
    }
    return false;
}

void Playout::Apply(Move move) {
    const RunnerTuning& rules = _course->rules;
    switch (move) {
    case Move::None: break;
    case Move::Left:
    case Move::Right:
        if (InZone(TrackView::Kind::NoTurn)) {
            penalty += BLOCKED_MOVE;
            break;
        }
        target = std::clamp(target + (move == Move::Left ? -1 : 1), 0, 2);
        break;
    case Move::Jump:
        if (InZone(TrackView::Kind::NoJump)) {
            penalty += BLOCKED_MOVE;
            break;
        }
        // As the runner takes it: a jump in the air is held for the landing, unless the body
        // only just left the ground without jumping.
        if (RunnerStep::Jump(rules, motion, grounded, RunnerStep::CanJumpInAir(rules, motion), _course->jumpHeight) ==
            RunnerStep::JumpResult::TakeOff)
            grounded = false;
        break;
    case Move::Roll: RunnerStep::Roll(rules, motion, false, _course->jumpHeight); break;
    }
}

bool Playout::Step(int frame, std::vector<MovePlanner::Frame>* path) {
    if (Dead()) return false;
    const Course& c = *_course;
    const RunnerTuning& rules = c.rules;
    const RunnerTuning::Body& body = c.body;
    const float speed = c.runner.speed;
    const float yBefore = y;
    z += speed * STEP;
    const float goal = static_cast<float>(target);
    if (lanePos < goal) lanePos = std::min(goal, lanePos + c.laneStep);
    if (lanePos > goal) lanePos = std::max(goal, lanePos - c.laneStep);
    const int lane = NearestLane(lanePos);
    // Slopes and steps carry the body up; a roof beside it is no ground until it is above it.
    // Most lanes hold nothing walkable but the ground.
    const float ground = c.view.Ground(lane).empty()
                             ? 0.0f
                             : c.view.GroundAt(lane, z, yBefore + SLOPE_CLIMB * speed * STEP + STEP_UP,
                                               groundCursor[static_cast<std::size_t>(lane)]);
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
        RunnerStep::Jump(rules, motion, grounded, false, c.jumpHeight);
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
        const auto& items = c.view.Lane(l);
        for (std::size_t i = TrackView::SkipPassed(items, zLo, itemCursor[static_cast<std::size_t>(l)]); i < items.size(); ++i) {
            const TrackView::Item& item = items[i];
            if (item.zMin > zHi) break;
            if (item.zMax < zLo || !Overlaps(xLo, xHi, item.xMin, item.xMax)) continue;
            const float yLo = y + BottomLift(body.radius, std::max({0.0f, item.zMin - z, z - item.zMax}));
            switch (item.kind) {
            case TrackView::Kind::Solid:
                if (Overlaps(yLo, yHi, item.yMin, item.yMax)) {
                    deathFrame = frame;
                    deathBy = &item;
                }
                break;
            case TrackView::Kind::Stumble:
                if (Overlaps(yLo, yHi, item.yMin, item.yMax) && Touch(l, i)) {
                    ++stumbles;
                    penalty += stumbled ? SECOND_STUMBLE : STUMBLE;
                    stumbled = true;
                }
                break;
            case TrackView::Kind::Water:
                // The body reaches water behind and ahead of its centre, as the trigger does.
                if (y < item.yMax && c.view.IsWaterAt(l, std::clamp(z, item.zMin, item.zMax))) {
                    deathFrame = frame;
                    deathBy = &item;
                }
                break;
            case TrackView::Kind::Coin:
            case TrackView::Kind::Pickup:
                // The standing body collects what it reaches.
                if (Overlaps(y, y + body.height, item.yMin, item.yMax) && Touch(l, i)) {
                    if (item.kind == TrackView::Kind::Coin) ++coins;
                    else ++pickups;
                }
                break;
            default: break;
            }
            if (Dead()) return false;
        }
    }
    return true;
}

float Playout::Score() const {
    if (Dead()) return DEATH + static_cast<float>(deathFrame) * 1000.0f;
    const float coinWeight = _course->tuning.coinWeight;
    return penalty + PER_MOVE * static_cast<float>(moves) + coinWeight * static_cast<float>(coins) +
           (coinWeight > 0.0f ? PICKUP * static_cast<float>(pickups) : 0.0f) -
           2.0f * std::abs(static_cast<float>(target) - 1.0f);
}

} // namespace

MovePlanner::Plan MovePlanner::Choose(const TrackView& view, const Runner& runner, const Tuning& tuning) const {
    constexpr Move FIRSTS[] = {Move::None, Move::Left, Move::Right, Move::Jump, Move::Roll};
    constexpr Move MOVES[] = {Move::Left, Move::Right, Move::Jump, Move::Roll};
    constexpr std::size_t LATER = 6;
    const int gap = tuning.gestureFrames;
    const int laterFrames[LATER] = {gap, gap * 2, gap * 3 + 2, gap * 5, gap * 7, gap * 10};
    const Course course(view, runner, tuning);

    // Every first move played once; each second move branches off it where it is made.
    struct Played {
        Plan plan;
        const TrackView::Item* deathBy = nullptr;
    };
    std::array<Played, 5> alone;
    std::array<std::array<std::array<Played, 4>, LATER>, 5> paired;
    // The frames before the first move is made are the same for every plan: played once.
    const int opened = std::min(tuning.latencyFrames, course.frames);
    Playout opening(course);
    for (int frame = 0; frame < opened && opening.Step(frame, nullptr); ++frame) {}
    const bool firstMade = opened == tuning.latencyFrames && !opening.Dead();
    // The plans without a first move, kept as they ended: a first move that changes nothing ends
    // each plan as they did, with one move more.
    std::optional<Playout> noneAlone;
    std::array<std::array<std::optional<Playout>, 4>, LATER> noneEnds;
    for (std::size_t f = 0; f < 5; ++f) {
        const Move first = FIRSTS[f];
        Playout base = opening;
        if (firstMade) base.Apply(first);
        if (f > 0 && base.MovesAlike(opening)) {
            Playout p = *noneAlone;
            ++p.moves;
            alone[f] = {p.Result(first, Move::None, 0), p.deathBy};
            for (std::size_t b = 0; b < LATER; ++b) {
                for (std::size_t s = 0; s < 4; ++s) {
                    Playout q = *noneEnds[b][s];
                    ++q.moves;
                    paired[f][b][s] = {q.Result(first, MOVES[s], laterFrames[b]), q.deathBy};
                }
            }
            continue;
        }
        base.moves = first != Move::None;
        std::array<std::optional<Playout>, LATER> branches;
        for (int frame = opened; frame < course.frames; ++frame) {
            for (std::size_t b = 0; b < LATER; ++b) {
                if (frame == laterFrames[b] + tuning.latencyFrames) branches[b] = base;
            }
            if (!base.Step(frame, nullptr)) break;
        }
        alone[f] = {base.Result(first, Move::None, 0), base.deathBy};
        if (f == 0) noneAlone = base;
        for (std::size_t b = 0; b < LATER; ++b) {
            for (std::size_t s = 0; s < 4; ++s) {
                // A plan whose second move was never due (its body died before, or the horizon
                // ends first) plays as the first move alone, the second counted as a move made.
                Playout p = branches[b] ? *branches[b] : base;
                if (branches[b]) {
                    p.Apply(MOVES[s]);
                    // A move that changed nothing plays on as the first move alone did.
                    if (p.MovesAlike(*branches[b])) p = base;
                    else
                        for (int frame = laterFrames[b] + tuning.latencyFrames; frame < course.frames && p.Step(frame, nullptr);)
                            ++frame;
                }
                ++p.moves;
                paired[f][b][s] = {p.Result(first, MOVES[s], laterFrames[b]), p.deathBy};
                if (f == 0) noneEnds[b][s] = p;
            }
        }
    }

    // Considered in a fixed order, ties keeping the earlier: no move, one move, a wait and a move,
    // then a move and another.
    const Played* best = &alone[0];
    auto consider = [&](const Played& played) {
        if (played.plan.score > best->plan.score) best = &played;
    };
    for (std::size_t f = 1; f < 5; ++f) consider(alone[f]);
    for (std::size_t b = 0; b < LATER; ++b) {
        for (std::size_t s = 0; s < 4; ++s) consider(paired[0][b][s]);
    }
    for (std::size_t f = 1; f < 5; ++f) {
        for (std::size_t b = 0; b < LATER; ++b) {
            for (std::size_t s = 0; s < 4; ++s) consider(paired[f][b][s]);
        }
    }
    Plan chosen = best->plan;
    if (best->deathBy) chosen.deathBy = best->deathBy->name;
    return chosen;
}

MovePlanner::Plan MovePlanner::Simulate(const TrackView& view, const Runner& runner, const Tuning& tuning, Move first,
                                        Move second, int secondFrame, std::vector<Frame>* path) const {
    const Course course(view, runner, tuning);
    Playout p(course);
    p.moves = (first != Move::None) + (second != Move::None);
    for (int frame = 0; frame < course.frames; ++frame) {
        if (frame == tuning.latencyFrames) p.Apply(first);
        if (second != Move::None && frame == secondFrame + tuning.latencyFrames) p.Apply(second);
        if (!p.Step(frame, path)) break;
    }
    Plan plan = p.Result(first, second, secondFrame);
    if (p.deathBy) plan.deathBy = p.deathBy->name;
    return plan;
}

} // namespace lanebound
