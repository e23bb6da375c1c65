// The passability proof itself: a piece that needs a jump, a roll or a lane change is found
// passable with that move, and pieces no runner could get through are refused.
#include "track/catalogue/PassabilityChecker.h"
#include "track/catalogue/PieceCatalogueLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lanebound;

namespace {

// Turns lane-map text into a piece held in memory, so a test needs no catalogue file. A row that
// fails to parse fails the test but is still appended, which keeps row numbers in step with the
// strings passed in.
PieceRecord Map(std::vector<std::string> rows, std::vector<ZoneSpec> zones = {}) {
    PieceRecord piece;
    piece.name = "test";
    for (const std::string& text : rows) {
        RowSpec row;
        std::string error;
        EXPECT_TRUE(PieceCatalogueLoader::ParseRow(text, row, error)) << error;
        piece.rows.push_back(row);
    }
    piece.zones = std::move(zones);
    return piece;
}

// The count becomes an unsigned size, so n must not be negative.
std::vector<std::string> Free(int n) { return std::vector<std::string>(static_cast<std::size_t>(n), ".. .. .."); }

// Joins the parts in the order given, so an obstacle's row number is the total length of the parts
// before it: after Free(5) it stands in row 5.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Matches the move's exact name anywhere in the route; neither its position nor how often it
// occurs matters.
bool Has(const std::vector<std::string>& route, const std::string& move) {
    return std::find(route.begin(), route.end(), move) != route.end();
}

// The lane is where the runner starts, counted from 0 at the left column of the map. With "T. ..
// .." and lane 0 the runner therefore starts in the train's lane and has to go right.
struct Case {
    const char* what;
    std::vector<std::string> rows;
    float speed;
    int lane;
    bool passable;
    const char* needs; // a move the route must use, or ""
};

} // namespace

TEST(PassabilityChecker, FindsTheMoveEachObstacleNeeds) {
    // Several cases differ in one thing only, so a change in result points at that thing. At speed
    // 110, 3 rows of water can be jumped and 12 cannot. In the gap cases the second train fills
    // lanes 0 and 1, so a runner starting in lane 1 must reach lane 2, which the first train
    // leaves free only at its end: one free row between the trains is too short, two are enough.
    const std::vector<Case> cases{
        {"open track", Free(10), 110, 1, true, ""},
        {"low barriers across", Concat({Free(5), {"J. J. J."}, Free(25)}), 110, 0, true, "jump"},
        {"low barriers across, fast", Concat({Free(5), {"J. J. J."}, Free(25)}), 220, 2, true, "jump"},
        {"tall barriers across", Concat({Free(5), {"H. H. H."}, Free(25)}), 110, 1, true, "jump"},
        {"bars across", Concat({Free(5), {"L. L. L."}, Free(25)}), 110, 1, true, "roll"},
        {"bars across, fast", Concat({Free(5), {"L. L. L."}, Free(25)}), 220, 1, true, "roll"},
        {"train in my lane", Concat({Free(5), std::vector<std::string>(10, "T. .. .."), Free(5)}), 110, 0, true, "right"},
        {"trains wall", Concat({Free(5), std::vector<std::string>(10, "T. T. T."), Free(5)}), 110, 1, false, ""},
        {"ramp onto the trains", Concat({Free(5), {"T. R. T."}, std::vector<std::string>(10, "T. T. T."), Free(5)}), 110, 1,
         true, "run"},
        {"moving trains wall", Concat({Free(5), std::vector<std::string>(6, "M. M. M."), Free(5)}), 220, 1, false, ""},
        // Out from beside one train and round the next: the runner's body must fit in the gap while
        // it crosses from one lane into the other.
        {"gap shorter than the body's crossing",
         Concat({Free(5), std::vector<std::string>(8, ".. .. T."), Free(1), std::vector<std::string>(6, "T. T. .."), Free(5)}),
         220, 1, false, ""},
        {"gap as long as the body's crossing",
         Concat({Free(5), std::vector<std::string>(8, ".. .. T."), Free(2), std::vector<std::string>(6, "T. T. .."), Free(5)}),
         220, 1, true, "right"},
        {"gap with room for the body",
         Concat({Free(5), std::vector<std::string>(8, ".. .. T."), Free(4), std::vector<std::string>(6, "T. T. .."), Free(5)}),
         220, 1, true, "right"},
        {"train right at the start", Concat({std::vector<std::string>(10, "T. .. .."), Free(5)}), 110, 0, false, ""},
        {"short water", Concat({Free(5), std::vector<std::string>(3, "W. W. W."), Free(25)}), 110, 1, true, "jump"},
        {"water longer than a slow jump", Concat({Free(5), std::vector<std::string>(12, "W. W. W."), Free(25)}), 110, 1,
         false, ""},
        {"bridge over water", Concat({Free(5), std::vector<std::string>(12, "W. =. W."), Free(5)}), 110, 0, true, "right"},
        {"bar straight before a low barrier", Concat({Free(5), {"L. L. L.", ".. .. ..", "J. J. J."}, Free(25)}), 110, 1,
         false, ""},
    };
    for (const Case& c : cases) {
        bool found = false;
        const auto route = PassabilityChecker::FindRoute(Map(c.rows), c.speed, c.lane, found);
        EXPECT_EQ(found, c.passable) << c.what;
        // An empty needs string starts with its terminating zero, so the route check is skipped
        // for it. A case expected to be impassable has no route to search either.
        if (found && *c.needs) {
            EXPECT_TRUE(Has(route, c.needs)) << c.what;
        }
    }
}

// Both halves take a layout that the table above finds passable and add one zone, so it is the
// zone that closes the way.
TEST(PassabilityChecker, ZonesTakeMovesAway) {
    const auto rows = Concat({Free(5), {"J. J. J."}, Free(25)});
    bool found = false;
    // The barriers stand in row 5 across all three lanes, and the zone covers those lanes from row
    // 0 to row 10, so the jump they call for falls inside it.
    PassabilityChecker::FindRoute(Map(rows, {ZoneSpec{"underpass", {0, 1, 2}, 0, 10}}), 110, 1, found);
    EXPECT_FALSE(found) << "no jumping in an underpass";

    // The train fills rows 5 to 14 of lane 0, and the zone covers that lane from row 0 to row 14.
    // The runner starting there has no stretch before the train in which it may change lanes.
    const auto blocked = Concat({Free(5), std::vector<std::string>(10, "T. .. .."), Free(5)});
    PassabilityChecker::FindRoute(Map(blocked, {ZoneSpec{"oneway", {0}, 0, 14}}), 110, 0, found);
    EXPECT_FALSE(found) << "no lane change out of a one-way passage";
}
