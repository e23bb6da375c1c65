// The shipped catalogue built into a scene and run for a long stretch: every list fills, the
// environments come round with their transition pieces, coins come from the pool.
#include "TrackFixture.h"

#include "track/SpawnPool.h"
#include "track/TrackPieceController.h"
#include "track/catalogue/PieceCatalogueLoader.h"
#include "track/catalogue/TrackSceneBuilder.h"
#include "track/pickups/SpawnUpgradeManager.h"

#include <set>

using namespace lanebound;
using track_testing::TrackFixture;

// Loads the shipped catalogue, builds it into the world and moves the runner along 40000 units,
// laying track at each step. The names of active pieces and the peak coin count are gathered on
// the way and judged after the loop.
class CatalogueScene : public TrackFixture {};

TEST_F(CatalogueScene, ALongRunLaysEveryKindOfPiece) {
    const PieceCatalogue catalogue = PieceCatalogueLoader::LoadFolder(std::string(LANEBOUND_RESOURCES_DIR) + "/Track");
    ASSERT_TRUE(catalogue.errors.empty());
    // Opened before the build, so the last check covers messages from both the build and the run.
    engine::LogCapture log;
    const auto built = TrackSceneBuilder::Build(world(), catalogue);
    EXPECT_GE(TrackPieceController::TrackPieces().size(), 12u);
    EXPECT_GE(TrackPieceController::TrainTrackPieces().size(), 12u);
    EXPECT_GE(TrackPieceController::SpecialTrackPieces().size(), 12u);
    Track& track = *built.track;
    track.Restart();
    SpawnUpgradeManager::Instance().Restart();
    std::set<std::string> laid;
    int coinsOut = 0;
    // Each step is about 7.33 units, which makes roughly 5455 frames.
    for (float z = 0.0f; z < 40000.0f; z += 110.0f / 60.0f * 4.0f) {
        runner.position.z = z;
        track.LayTrackPieces(z);
        for (TrackPiece* p : track.ActiveTrackPieces()) laid.insert(p->gameObject().Name());
        // Keeps the peak, because the number of coins out changes as the run goes on.
        coinsOut = std::max(coinsOut, built.coins->ActiveCount());
        Frames(1);
    }
    EXPECT_TRUE(laid.count("end_0") + laid.count("end_0_train") + laid.count("end_1") + laid.count("end_2") > 0);
    int starts = 0;
    // rfind from position 0 is a prefix test, and each match adds 1. The set holds distinct names,
    // so a start piece laid twice counts once.
    for (const std::string& name : laid) starts += name.rfind("start_", 0) == 0;
    EXPECT_GE(starts, 3) << "environment changes lay start pieces";
    EXPECT_GT(coinsOut, 20);
    EXPECT_FALSE(log.ContainsText("Illegal")) << "no flight pieces in the ordinary draw";

}
