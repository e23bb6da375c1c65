// The track wired to the game: coins and power-ups laid on a piece and collected by the real
// runner reach the run statistics and the attachment set; the sky dims through the theme.
#include "game/RunFlowScene.h"
#include "game/TrackLinksInstaller.h"

#include "powerups/CharacterAttachment.h"
#include "powerups/CharacterAttachmentCollection.h"
#include "track/OnlyOneTheme.h"
#include "track/SpawnObject.h"
#include "track/SpawnPool.h"
#include "track/TrackLinks.h"
#include "track/TrackObject.h"
#include "track/TrackPiece.h"
#include "track/catalogue/TrackSceneBuilder.h"
#include "track/pickups/Coin.h"
#include "track/pickups/CoinMagnetPickup.h"
#include "track/pickups/ObjectLine.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

using namespace lanebound;
using run_test::RunFlowScene;

namespace {

// A timed power-up that runs until it is stopped.
struct ProbePowerup : CharacterAttachment {
    engine::Routine Begin() override {
        while (stop == StopFlag::None) co_yield engine::Routine::NextFrame;
    }
};

} // namespace

class GameTrackLinkTest : public ::testing::Test, public RunFlowScene {
protected:
    static constexpr float RIGHT_LANE_X = LANE;
    static constexpr int LINE_COINS = 7; // 0 to 90 every 15

    GameTrackLinkTest() {
        world().BeginBuild();
        pool = &world().CreateGameObject("CoinPool").AddComponent<SpawnPool>();
        pool->poolName = "Coin";
        pool->objectPrefab = [](engine::Transform& parent) -> engine::GameObject& {
            return TrackSceneBuilder::MakeCoin(parent);
        };
        magnet = &world().CreateGameObject("Magnet").AddComponent<ProbePowerup>();
        world().EndBuild();
        installer = game->gameObject().GetComponent<TrackLinksInstaller>();
    }

    // A piece holding a straight coin line in the right lane from z and a magnet pickup after it,
    // laid on the track the way the assembler lays every piece.
    void LayPieceAhead(float worldZ) {
        // The track lays each piece where the last one ended.
        const float z = worldZ - track->LaidUpToZ();
        world().BeginBuild();
        engine::GameObject& pieceObject = world().CreateGameObject("piece");
        TrackPiece& piece = pieceObject.AddComponent<TrackPiece>();
        piece.zSize = z + 400.0f;
        piece.noRandom = true;
        engine::GameObject& lineObject = world().CreateGameObject("Line", &pieceObject.transform());
        lineObject.transform().SetLocalPosition({RIGHT_LANE_X, 0.0f, z});
        // Pieces list their track objects when they wake, as the piece builder lays them out.
        lineObject.AddComponent<TrackObject>();
        line = &lineObject.AddComponent<ObjectLine>();
        engine::GameObject& pickupObject = world().CreateGameObject("MagnetPickup", &pieceObject.transform());
        pickupObject.transform().SetLocalPosition({RIGHT_LANE_X, 0.0f, z + 150.0f});
        pickupObject.AddComponent<TrackObject>();
        auto& collider = pickupObject.AddComponent<engine::SphereCollider>();
        collider.SetIsTrigger(true);
        collider.SetRadius(4.0f);
        collider.SetCenter({0.0f, 5.0f, 0.0f});
        pickupObject.AddComponent<CoinMagnetPickup>().pickupCollider = &collider;
        world().EndBuild();
        track->LayTrackPiece(piece, false);
        Frames(5);
    }

    // Into the right lane, with the piece laid ahead of the runner.
    void RunIntoTheRightLane() {
        StartRun();
        Swipe(SwipeDir::Right);
        ASSERT_TRUE(Until([] { return TrackLinks::Runner().Lane() == 2; }, 1.0f));
        LayPieceAhead(character->transform().Position().z + 200.0f);
        ASSERT_EQ(line->Coins().size(), static_cast<std::size_t>(LINE_COINS));
    }

    SpawnPool* pool = nullptr;
    ProbePowerup* magnet = nullptr;
    ObjectLine* line = nullptr;
    TrackLinksInstaller* installer = nullptr;
};

TEST_F(GameTrackLinkTest, TheGameControllerPutsItsLinksInForceAndTakesThemAway) {
    ASSERT_NE(installer, nullptr);
    EXPECT_EQ(&TrackLinks::Game(), installer->gameLink());
    EXPECT_EQ(&TrackLinks::Profile(), installer->profileLink());
    world().Destroy(game->gameObject());
    Frames(1);
    EXPECT_EQ(dynamic_cast<GameTrackLink*>(&TrackLinks::Game()), nullptr);
    EXPECT_EQ(dynamic_cast<ProfileTrackLink*>(&TrackLinks::Profile()), nullptr);
}

TEST_F(GameTrackLinkTest, CoinsRunThroughCountByLaneAndDoubleWithTheProfileFlag) {
    for (bool doubleCoins : {false, true}) {
        SCOPED_TRACE(doubleCoins ? "double coins" : "single coins");
        RunIntoTheRightLane();
        // The lane tallies last the whole session; the run's coins start at 0.
        const int rightBefore = stats->coinsCollectedOnRightTrack();
        const int centreBefore = stats->coinsCollectedOnCenterTrack();
        ASSERT_EQ(stats->coins(), 0);
        GameDataInfo::Instance().DoubleCoins = doubleCoins;
        Frames(3);
        Coin* first = line->Coins().front()->gameObject().GetComponent<Coin>();
        EXPECT_EQ(first->doubleRender->Enabled(), doubleCoins) << "laid coins take the new look";
        ASSERT_TRUE(Until([&] { return stats->coinsCollectedOnRightTrack() == rightBefore + LINE_COINS; }, 5.0f));
        EXPECT_EQ(stats->coins(), LINE_COINS * (doubleCoins ? 2 : 1));
        EXPECT_EQ(stats->coinsCollectedOnCenterTrack(), centreBefore);
        EXPECT_EQ(stats->coinsInAir(), 0);
        GameDataInfo::Instance().DoubleCoins = false;
        game->StartTopMenu();
        Frames(2);
    }
}

TEST_F(GameTrackLinkTest, APowerUpPickupStartsItsAttachment) {
    installer->gameLink()->BindPowerup(PropType::coinmagnet, magnet);
    RunIntoTheRightLane();
    ASSERT_TRUE(Until([&] { return game->Attachment().IsActive(*magnet); }, 5.0f));
    EXPECT_EQ(stats->coinMagnetsPickups(), 1);
}

TEST_F(GameTrackLinkTest, AnUnboundPowerUpSaysSoAndStartsNothing) {
    engine::LogCapture log;
    TrackLinks::Game().AddPowerup(PropType::doubleCoins);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No attachment starts the power-up doubleCoins"));
    EXPECT_TRUE(game->Attachment().Modifiers().empty());
}

TEST_F(GameTrackLinkTest, SkyBrightnessScalesTheThemeColours) {
    world().BeginBuild();
    auto& theme = world().CreateGameObject("Theme").AddComponent<OnlyOneTheme>();
    theme.fogGradientTop = engine::Color(0.8f, 0.6f, 0.4f, 1.0f);
    theme.fogSilhouetteColor = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    theme.fogGradientOffset = 0.3f;
    world().EndBuild();
    TrackLinks::Game().SetSkyBrightness(0.5f);
    const engine::Color top = engine::Shader::GetGlobalColor("_SkyGradientTopColor");
    EXPECT_FLOAT_EQ(top.r, 0.4f);
    EXPECT_FLOAT_EQ(top.a, 0.5f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalColor("_FogSilhouetteColor").b, 0.3f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_SkyGradientOffset"), 0.15f);
}
