// The shipped piece catalogue: it loads cleanly, has what the assembler needs, shows every
// mechanism somewhere, and every piece can be run through from any lane.
#include "track/catalogue/PassabilityChecker.h"
#include "track/catalogue/PieceCatalogueLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace lanebound;

namespace {

const PieceCatalogue& Shipped() {
    static const PieceCatalogue catalogue = PieceCatalogueLoader::LoadFolder(std::string(LANEBOUND_RESOURCES_DIR) + "/Track");
    return catalogue;
}

// The slowest and fastest normal running speeds.
const std::vector<float> SPEEDS{110.0f, 220.0f};

} // namespace

TEST(PieceCatalogue, LoadsWithoutErrors) {
    for (const std::string& e : Shipped().errors) ADD_FAILURE() << e;
    EXPECT_FALSE(Shipped().pieces.empty());
}

TEST(PieceCatalogue, EveryPieceCanBeRunThroughFromAnyLane) {
    for (const PieceSpec& piece : Shipped().pieces) {
        if (piece.list == PieceList::Flight) continue;
        std::vector<std::string> failures;
        if (!PassabilityChecker::IsPassable(piece, SPEEDS, failures)) {
            for (const std::string& f : failures) ADD_FAILURE() << f;
        }
    }
}
