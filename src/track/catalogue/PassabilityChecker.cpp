// The passability search over a piece's lane map, with every move played by the runner's step.
#include "track/catalogue/PassabilityChecker.h"

#include "track/catalogue/PieceBuilder.h"
#include "track/runner/RunnerStep.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace lanebound {

namespace {

// Used as numbers: FindRoute's key adds the level as 0 or 1, so a third level would need a wider
// key and a larger table.
enum Level { GROUND = 0, ROOF = 1 };

struct State {
    int row;
    int lane;
    int level;
};

using PlayedMove = PassabilityChecker::PlayedMove;

// Steps the runner until the move ends, for at most 600 frames. The lists already hold a standing
// entry, so index i is the runner after i frames.
PlayedMove Play(RunnerStep::Move move, float speed, const RunnerTuning& tuning) {
    constexpr int MAX_FRAMES = 60 * 10;
    PlayedMove played;
    RunnerState state;
    RunnerStep::Input input;
    input.move = move;
    input.forwardSpeed = speed;
    float z = 0.0f, y = 0.0f;
    const float startLane = state.trackIndexPosition;
    for (int frame = 0; frame < MAX_FRAMES; ++frame) {
        const RunnerStep::Result step = RunnerStep::Step(tuning, state, input);
        state = step.state;
        // The move is asked for in the first frame only; left set, it would be asked for again in
        // every later one.
        input.move = RunnerStep::Move::None;
        z += speed * input.dt;
        y = std::max(0.0f, y + step.rise);
        // The next step reads this flag, and a jump is over in the first frame whose height is
        // back at 0.
        input.grounded = y <= 0.0f;
        played.z.push_back(z);
        played.y.push_back(y);
        played.lane.push_back(step.lanePosition - startLane);
        played.rolling.push_back(state.isRolling);
        const bool over = move == RunnerStep::Move::Jump   ? input.grounded
                          : move == RunnerStep::Move::Roll ? !state.isRolling
                                                           : !state.changing;
        if (over) break;
    }
    played.length = z;
    return played;
}

RunnerStep::Move MoveNamed(const std::string& move) {
    if (move == "jump") return RunnerStep::Move::Jump;
    if (move == "roll") return RunnerStep::Move::Roll;
    if (move == "left") return RunnerStep::Move::Left;
    if (move == "right") return RunnerStep::Move::Right;
    return RunnerStep::Move::None;
}

// Keeps references to the piece and the rules, so it must not outlive them. The moves are played
// by the default initialisers, which read speed and rules; those two must stay declared above
// them.
struct Search {
    const PieceRecord& piece;
    float speed;
    const PassabilityRules& rules;
    int rows;
    PlayedMove jump = Play(RunnerStep::Move::Jump, speed, rules.runner);
    PlayedMove roll = Play(RunnerStep::Move::Roll, speed, rules.runner);
    // One change to the right serves both directions, because ZAcross compares absolute lane
    // coordinates.
    PlayedMove change = Play(RunnerStep::Move::Right, speed, rules.runner);

    const CellSpec& Cell(int row, int lane) const { return piece.rows[static_cast<std::size_t>(row)].cells[lane]; }

    bool InZone(int row, int lane, std::initializer_list<const char*> kinds) const {
        for (const ZoneSpec& z : piece.zones) {
            if (row < z.from || row > z.to) continue;
            if (std::find(z.lanes.begin(), z.lanes.end(), lane) == z.lanes.end()) continue;
            for (const char* k : kinds) {
                if (z.kind == k) return true;
            }
        }
        return false;
    }

    // A ramp is in this set and in Roof as well: it is entered from the ground and leads on to a
    // roof. Jump and Change rule it out themselves where it does not fit.
    static bool GroundFree(CellKind k) { return k == CellKind::Empty || k == CellKind::Bridge || k == CellKind::Ramp; }
    static bool Roof(CellKind k) { return k == CellKind::Train || k == CellKind::Ramp; }

    // Running through one row; false when the runner would hit something.
    bool Run(int row, int lane, int& level) const {
        const CellKind k = Cell(row, lane).kind;
        if (level == ROOF && Roof(k)) return true;
        // Off the end of a roof the runner drops into the lane below.
        if (!GroundFree(k)) return false;
        // The one place where a runner on the ground gains the roof: a train cell fails the test
        // above, so the way up is over a ramp.
        level = k == CellKind::Ramp ? ROOF : GROUND;
        return true;
    }

    static int RowsFor(float length, float rowLength) {
        // A part of a row counts as a whole one: a length of 45 over rows of 20 is 2.25 and gives
        // 3. The minimum of 1 makes every move go forward.
        return std::max(1, static_cast<int>(std::ceil(length / rowLength)));
    }
    int JumpRows() const { return RowsFor(jump.length, piece.rowLength); }
    int RollRows() const { return RowsFor(roll.length, piece.rowLength); }
    int ChangeRows() const { return RowsFor(change.length, piece.rowLength); }
    // A lane change touches what stands in a lane while the body reaches into it; anything standing
    // there is taken to fill the lane. The body's own depth reaches back and ahead of its centre.
    float LaneReach() const {
        const float laneWidth = PieceBuilder::LaneX(1) - PieceBuilder::LaneX(0);
        // In lanes, not units: with lanes 16 apart and a radius of 2 this is 0.5 + 0.125 = 0.625.
        return 0.5f + rules.runner.body.radius / laneWidth;
    }
    // Rows the lane left behind stays touched, and the first row the lane moved to is touched.
    int ChangeLeaveRows() const {
        return RowsFor(change.ZAcross(LaneReach()) + rules.runner.body.radius, piece.rowLength);
    }
    int ChangeEnterRow() const {
        // The radius is taken off so that the body's rear counts too: reaching the lane at 21 with
        // a radius of 2 and rows of 20 gives row 0, not row 1.
        const float z = change.ZAcross(1.0f - LaneReach()) - rules.runner.body.radius;
        return std::max(0, static_cast<int>(std::floor(z / piece.rowLength)));
    }

    bool Jump(int row, int lane, int level, int& landRow) const {
        if (InZone(row, lane, {"underpass", "upstair", "downstair"})) return false;
        const float length = jump.length;
        const float rl = piece.rowLength;
        const int span = JumpRows();
        const float base = level == ROOF ? rules.trainHeight : 0.0f;
        // Rows past the end of the piece are not tested, here or in Roll and Change; FindRoute
        // cuts the end row back to the piece.
        for (int j = row; j < row + span && j < rows; ++j) {
            const float a = static_cast<float>(j - row) * rl;
            const float b = a + rl;
            // The arc is highest in the middle, so a row's lowest point is at one of its ends.
            const float low = (b >= length) ? 0.0f : std::min(jump.HeightAt(a), jump.HeightAt(b));
            const CellKind k = Cell(j, lane).kind;
            // The take-off row comes here too, since the height at 0 is 0. With rows of 20 and a
            // jump of 50, rows 0 and 2 must be fit to stand on and only row 1 can hold something
            // to clear.
            if (low <= 0.0f) {
                // Touching down: on a roof only onto a roof, on the ground only onto free ground.
                if (level == ROOF ? !Roof(k) : !GroundFree(k) || k == CellKind::Ramp) return false;
                continue;
            }
            if (level == ROOF && Roof(k)) continue;
            // Feet level with the top count as a hit: a low point of 6 fails over a jump barrier,
            // 6.5 clears it. From a roof the train height is added first.
            if (base + low <= ObstacleTopOf(k)) return false;
        }
        landRow = row + span;
        return true;
    }

    float ObstacleTopOf(CellKind k) const { return PassabilityChecker::ObstacleTop(k, rules); }

    bool Roll(int row, int lane, int level, int& endRow) const {
        // Rolling is a ground move, and every row it covers must be free or hold a roll barrier.
        // Run refuses that barrier, so rolling is the usual way past it.
        if (level != GROUND) return false;
        const int span = RollRows();
        for (int j = row; j < row + span && j < rows; ++j) {
            const CellKind k = Cell(j, lane).kind;
            if (k != CellKind::Empty && k != CellKind::Bridge && k != CellKind::RollBarrier) return false;
        }
        endRow = row + span;
        return true;
    }

    bool Change(int row, int lane, int to, int level, int& endRow) const {
        if (to < 0 || to > 2) return false;
        const int span = ChangeRows();
        const int leave = ChangeLeaveRows(), enter = ChangeEnterRow();
        for (int j = row; j < row + span && j < rows; ++j) {
            if (InZone(j, lane, {"oneway"}) || InZone(j, to, {"oneway"})) return false;
            for (int l : {lane, to}) {
                const CellKind k = Cell(j, l).kind;
                if (level == ROOF) {
                    // Across the roofs the body needs a roof under it all the way.
                    if (k != CellKind::Train) return false;
                    continue;
                }
                // The old lane matters in the first `leave` rows, the new one from row `enter` on.
                // With a span of 3, leave 2 and enter 1, an obstacle in the old lane's row 2 or
                // the new lane's row 0 does no harm.
                const bool touched = l == lane ? j < row + leave : j >= row + enter;
                if (touched && k != CellKind::Empty && k != CellKind::Bridge) return false;
            }
        }
        endRow = row + span;
        return true;
    }
};

} // namespace

// PieceBuilder sizes its barrier and stumbler boxes from these heights, so changing one moves both
// the search and the built piece.
float PassabilityChecker::ObstacleTop(CellKind kind, const PassabilityRules& rules) {
    switch (kind) {
    case CellKind::Empty:
    case CellKind::Bridge:
    case CellKind::Ramp: return 0.0f;
    case CellKind::Water: return 1.0f;
    case CellKind::JumpBarrier: return 6.0f;
    case CellKind::Bush:
    case CellKind::LightSignal:
    case CellKind::PowerBox: return 8.0f;
    case CellKind::HighBarrier: return 14.0f;
    case CellKind::Train: return rules.trainHeight;
    case CellKind::RollBarrier: return 30.0f;
    case CellKind::MovingTrain: return std::numeric_limits<float>::max();
    }
    return std::numeric_limits<float>::max();
}

// A breadth-first search, so the route has the fewest moves, and ties go to the move tried first.
// `startLane` must be 0 to 2, as it is used as an index unchecked. A piece without rows gives an
// empty route with `found` true.
std::vector<std::string> PassabilityChecker::FindRoute(const PieceRecord& piece, float speed, int startLane, bool& found,
                                                       const PassabilityRules& rules) {
    found = false;
    const Search s{piece, speed, rules, static_cast<int>(piece.rows.size())};
    const int n = s.rows;
    // Previous state and move of every reached state, for the route.
    struct Seen {
        bool reached = false;
        int from = -1;
        std::string move;
    };
    // Six keys per row: row 2, lane 1 on a roof is (2 * 3 + 1) * 2 + 1 = 15. The table has one row
    // more than the piece, for the finish.
    const auto key = [](int row, int lane, int level) { return (row * 3 + lane) * 2 + level; };
    std::vector<Seen> seen(static_cast<std::size_t>((n + 1) * 6));
    std::deque<State> open;
    const auto reach = [&](State to, int from, const char* move) {
        to.row = std::min(to.row, n);
        Seen& entry = seen[static_cast<std::size_t>(key(to.row, to.lane, to.level))];
        // The first arrival is kept, as a later one cannot have taken fewer moves.
        if (entry.reached) return;
        entry = {true, from, move};
        open.push_back(to);
    };
    reach({0, startLane, GROUND}, -1, "");
    int goal = -1;
    while (!open.empty()) {
        const State st = open.front();
        open.pop_front();
        const int here = key(st.row, st.lane, st.level);
        if (st.row >= n) {
            goal = here;
            break;
        }
        // Run changes the level it is given, so it gets a copy; the other moves still start from
        // `st.level`.
        int level = st.level;
        if (s.Run(st.row, st.lane, level)) reach({st.row + 1, st.lane, level}, here, "run");
        int end = 0;
        if (s.Jump(st.row, st.lane, st.level, end)) {
            // The jump touches down in the row before `end`, and that row decides whether the
            // runner is still on a roof. The cut to `n` keeps the index inside the piece.
            const int last = std::min(end, n) - 1;
            const int landLevel = st.level == ROOF && Search::Roof(s.Cell(last, st.lane).kind) ? ROOF : GROUND;
            reach({end, st.lane, landLevel}, here, "jump");
        }
        if (s.Roll(st.row, st.lane, st.level, end)) reach({end, st.lane, GROUND}, here, "roll");
        if (s.Change(st.row, st.lane, st.lane - 1, st.level, end)) reach({end, st.lane - 1, st.level}, here, "left");
        if (s.Change(st.row, st.lane, st.lane + 1, st.level, end)) reach({end, st.lane + 1, st.level}, here, "right");
    }
    std::vector<std::string> route;
    if (goal < 0) return route;
    found = true;
    // Walks back from the finish; the start is the one entry with an empty move, which ends the
    // walk.
    for (int at = goal; at >= 0 && !seen[static_cast<std::size_t>(at)].move.empty(); at = seen[static_cast<std::size_t>(at)].from)
        route.push_back(seen[static_cast<std::size_t>(at)].move);
    std::reverse(route.begin(), route.end());
    return route;
}

float PassabilityChecker::PlayedMove::HeightAt(float dz) const {
    if (dz <= 0.0f || dz >= length) return 0.0f;
    // Since dz lies strictly between 0 and the last sample, both neighbours exist and their
    // distance is not 0. At dz 3 between samples at 2 and 4 with heights 3 and 4, the result is
    // 3.5.
    const auto it = std::upper_bound(z.begin(), z.end(), dz);
    const std::size_t i = static_cast<std::size_t>(it - z.begin());
    const float t = (dz - z[i - 1]) / (z[i] - z[i - 1]);
    return y[i - 1] + (y[i] - y[i - 1]) * t;
}

float PassabilityChecker::PlayedMove::ZAcross(float across) const {
    for (std::size_t i = 0; i < lane.size(); ++i) {
        // Gives the sample's own distance without interpolating; a coordinate that is not reached
        // gives the whole length.
        if (std::abs(lane[i]) >= across) return z[i];
    }
    return length;
}

PassabilityChecker::PlayedMove PassabilityChecker::Play(const std::string& move, float speed,
                                                        const PassabilityRules& rules) {
    // The qualifier is needed: inside the class the plain name finds this member and hides the
    // free function.
    return lanebound::Play(MoveNamed(move), speed, rules.runner);
}

int PassabilityChecker::MoveRows(const PieceRecord& piece, float speed, const std::string& move,
                                 const PassabilityRules& rules) {
    // Plays all three moves even though one is asked for. Any name but the four below counts as
    // one row, like a run.
    const Search s{piece, speed, rules, static_cast<int>(piece.rows.size())};
    if (move == "jump") return s.JumpRows();
    if (move == "roll") return s.RollRows();
    if (move == "left" || move == "right") return s.ChangeRows();
    return 1;
}

// Goes on after a failure so that every lane and speed is reported, and adds to `failures` without
// clearing it. No speeds at all gives true.
bool PassabilityChecker::IsPassable(const PieceRecord& piece, const std::vector<float>& speeds,
                                    std::vector<std::string>& failures, const PassabilityRules& rules) {
    bool all = true;
    for (float v : speeds) {
        for (int lane = 0; lane < 3; ++lane) {
            bool found = false;
            FindRoute(piece, v, lane, found, rules);
            if (!found) {
                all = false;
                failures.push_back(piece.file + ": piece '" + piece.name + "' has no way through from lane " +
                                   std::to_string(lane) + " at speed " + std::to_string(static_cast<int>(v)));
            }
        }
    }
    return all;
}

} // namespace lanebound
