// The shipped piece catalogue: it loads cleanly, has what the assembler needs, shows every
// mechanism somewhere, and every piece can be run through from any lane.
#include "track/catalogue/PassabilityChecker.h"
#include "track/catalogue/PieceCatalogueLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

using namespace lanebound;

namespace {

// The folder is read on the first call and the result is kept for the whole test run. Every test
// shares this one catalogue, so it is handed out as const.
const PieceCatalogue& Shipped() {
    static const PieceCatalogue catalogue = PieceCatalogueLoader::LoadFolder(std::string(LANEBOUND_RESOURCES_DIR) + "/Track");
    return catalogue;
}

// The slowest and fastest normal running speeds.
const std::vector<float> SPEEDS{110.0f, 220.0f};

// The shipped runner moves through the pieces.
PassabilityRules ShippedRules() {
    // Only the runner's tuning comes from the resources; the other rules keep the defaults of
    // PassabilityRules.
    PassabilityRules rules;
    rules.runner = RunnerTuning::LoadFile(std::string(LANEBOUND_RESOURCES_DIR) + "/Tuning/Runner.json");
    return rules;
}

} // namespace

// Each load error becomes a failure of its own, so one run lists them all. The second check is
// needed because a catalogue with no pieces could also have no errors.
TEST(PieceCatalogue, LoadsWithoutErrors) {
    for (const std::string& e : Shipped().errors) ADD_FAILURE() << e;
    EXPECT_FALSE(Shipped().pieces.empty());
}

TEST(PieceCatalogue, EveryPieceCanBeRunThroughFromAnyLane) {
    for (const PieceRecord& piece : Shipped().pieces) {
        // Flight pieces are not tested for a way through; what is asked of them is their total
        // length, in the next test.
        if (piece.list == PieceList::Flight) continue;
        std::vector<std::string> failures;
        // Both speeds go in together, and the checker describes each failure as text, which is
        // reported without stopping the loop, so the remaining pieces are still tried.
        if (!PassabilityChecker::IsPassable(piece, SPEEDS, failures, ShippedRules())) {
            for (const std::string& f : failures) ADD_FAILURE() << f;
        }
    }
}

TEST(PieceCatalogue, HoldsWhatTheAssemblerLays) {
    std::map<PieceList, int> counts;
    // A fixed piece is identified by role, environment and whether it has trains. Several pieces
    // with the same three values count as one here.
    std::set<std::tuple<PieceRole, int, bool>> fixed;
    float flight = 0.0f;
    for (const PieceRecord& p : Shipped().pieces) {
        counts[p.list] += 1;
        if (p.list == PieceList::Fixed) fixed.insert({p.role, p.environment, p.train});
        if (p.list == PieceList::Flight) flight += p.ZSize();
    }
    EXPECT_GE(counts[PieceList::Ordinary], 12);
    EXPECT_GE(counts[PieceList::Train], 12);
    EXPECT_GE(counts[PieceList::Special], 12);
    // Four environments, each with and without trains, give 8 combinations. Each needs a start and
    // an end piece, so 16 different keys must be present.
    for (int env = 0; env < 4; ++env) {
        for (bool train : {false, true}) {
            EXPECT_TRUE(fixed.count({PieceRole::Start, env, train})) << "start piece " << env << " train " << train;
            EXPECT_TRUE(fixed.count({PieceRole::End, env, train})) << "end piece " << env << " train " << train;
        }
    }
    // Landing pieces are required for environment 0 only, once without trains and once with them.
    EXPECT_TRUE(fixed.count({PieceRole::Landing, 0, false}));
    EXPECT_TRUE(fixed.count({PieceRole::Landing, 0, true}));
    // The longest flypack flight: the top-tier duration (30 s at most in the upgrade data) plus
    // the take-off, at twice the top running speed.
    const float longestFlight = (30.0f + 1.5f) * 2.0f * 220.0f;
    // The product is 31.5 * 2 * 220 = 13860 units, which the lengths of all flight pieces added
    // together must reach.
    EXPECT_GE(flight, longestFlight);
}

TEST(PieceCatalogue, TutorialHasCheckPointsAndTriggers) {
    const auto it = std::find_if(Shipped().pieces.begin(), Shipped().pieces.end(),
                                 [](const PieceRecord& p) { return p.role == PieceRole::Tutorial; });
    // Stops the test when there is no tutorial piece, since the lines below read through the
    // iterator.
    ASSERT_NE(it, Shipped().pieces.end());
    int checkPoints = 0;
    for (const RowSpec& row : it->rows) {
        // The comparison adds 1 for a check point and 0 for any other item.
        for (const CellSpec& cell : row.cells) checkPoints += cell.item == CellItem::CheckPoint;
    }
    EXPECT_GE(checkPoints, 2);
    // Has to stop the test on an empty list, because back() on an empty vector is undefined.
    ASSERT_FALSE(it->triggers.empty());
    EXPECT_TRUE(it->triggers.back().endTutorial);
}

TEST(PieceCatalogue, ShowsEveryMechanismAndRampsUpWithDistance) {
    // The sets and flags gather over the whole catalogue, so a mechanism counts as shown when a
    // single piece has it.
    std::set<char> kinds, items;
    std::set<std::string> zones;
    bool walls = false, laterPieces = false, retiringPieces = false, stoppingTrain = false;
    for (const PieceRecord& p : Shipped().pieces) {
        for (const RowSpec& row : p.rows) {
            walls |= row.wallLeft || row.wallRight;
            for (const CellSpec& cell : row.cells) {
                // The enumerators are stored as their character values, which lets the checks
                // below compare them with the letters of the lane map.
                kinds.insert(static_cast<char>(cell.kind));
                items.insert(static_cast<char>(cell.item));
            }
        }
        for (const ZoneSpec& z : p.zones) zones.insert(z.kind);
        // Only the ordinary and train lists count for the distance limits; a limit on a piece of
        // another list does not satisfy these checks.
        if (p.list == PieceList::Ordinary || p.list == PieceList::Train) {
            laterPieces |= p.zMinimum >= 5000.0f;
            retiringPieces |= p.zMaximum.has_value();
        }
        // A stop distance of 0 counts as a stopping train; a negative one means the piece has
        // none.
        stoppingTrain |= p.trainStopDistance >= 0;
    }
    for (char k : std::string("TMRJHLBSPW=")) EXPECT_TRUE(kinds.count(k)) << "no piece has '" << k << "'";
    for (char i : std::string("chaspuk")) EXPECT_TRUE(items.count(i)) << "no piece has '" << i << "'";
    for (const char* z : {"tunnel", "upstair", "downstair", "subway", "underpass", "oneway"})
        EXPECT_TRUE(zones.count(z)) << "no piece has a " << z;
    EXPECT_TRUE(walls);
    EXPECT_TRUE(stoppingTrain);
    EXPECT_TRUE(laterPieces) << "harder pieces should only come later in a run";
    EXPECT_TRUE(retiringPieces) << "easy pieces should stop being drawn later in a run";
}

// One bad piece must not cost the others: of five pieces only the first is kept, and the other
// four give one error each, in the order of the text. So errors[0] is the bad cell and errors[3]
// the repeated name.
TEST(PieceCatalogue, LoaderNamesFileAndPieceForBadData) {
    PieceCatalogue c;
    PieceCatalogueLoader::ParseText(R"({"list": "ordinary", "pieces": [
        {"name": "good", "rows": [".. .. .."]},
        {"name": "bad cell", "rows": [".. X. .."]},
        {"name": "short row", "rows": [".. .."]},
        {"name": "zone outside", "rows": [".. .. .."], "zones": [{"kind": "tunnel", "from": 0, "to": 4}]},
        {"name": "good", "rows": [".. .. .."]}
    ]})", "bad.json", c);
    ASSERT_EQ(c.pieces.size(), 1u);
    ASSERT_EQ(c.errors.size(), 4u);
    EXPECT_NE(c.errors[0].find("bad.json: piece 'bad cell': row 0: unknown cell 'X.'"), std::string::npos) << c.errors[0];
    EXPECT_NE(c.errors[3].find("used twice"), std::string::npos);
    // Parsing adds to the same catalogue, so the new error is looked for at the end, after the
    // four earlier ones.
    PieceCatalogueLoader::ParseText("{ not json", "broken.json", c);
    EXPECT_EQ(c.errors.back(), "broken.json: not a JSON object");
}
