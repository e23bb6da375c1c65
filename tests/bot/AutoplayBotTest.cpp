// The autoplaying runner: what it sees of small hand-built obstacles and the move it plans for
// each, and whole headless games on the shipped scene (a minute of play, the same report twice).
#include "assembly/AllGameTypes.h"
#include "bot/AutoplaySession.h"
#include "bot/MovePlanner.h"
#include "bot/TrackView.h"
#include "game/Game.h"
#include "game/GameStats.h"
#include "game/SaveMeManager.h"
#include "powerups/Flypack.h"
#include "profile/GameDataInfo.h"
#include "track/TrackPiece.h"
#include "track/catalogue/PieceBuilder.h"
#include "track/catalogue/PieceCatalogueLoader.h"
#include "track/pickups/InAirCoinsManager.h"

#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include "backends/null/NullPlatform.h"
#include "engine/app/Engine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace lanebound;
using Move = MovePlanner::Move;

namespace {

class PlannerScene : public testing_support::EngineFixture {
protected:
    // A box of the track's vocabulary in a lane, its front `ahead` units in front of the runner.
    void Place(const std::string& name, const std::string& tag, int lane, float ahead, glm::vec3 size, float bottom,
               bool trigger) {
        world().BeginBuild();
        auto& object = world().CreateGameObject(name);
        object.SetTag(tag);
        object.transform().SetPosition({TrackView::LaneX(lane), 0.0f, ahead});
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetCenter({0.0f, bottom + size.y * 0.5f, size.z * 0.5f});
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        world().EndBuild();
        Frames(1);
    }
    MovePlanner::Plan Plan(float speed = 150.0f) {
        MovePlanner::Runner runner;
        runner.speed = speed;
        view.Scan(world(), -10.0f, speed * tuning.horizon + 20.0f, tuning.runner.body.radius);
        return MovePlanner().Choose(view, runner, tuning);
    }

    TrackView view;
    MovePlanner::Tuning tuning;
};

struct ObstacleCase {
    const char* what;
    const char* name;
    const char* tag;
    glm::vec3 size;
    float bottom;
    bool trigger;
    Move expected[2]; // either answer will do
};

class PlansForObstacle : public PlannerScene, public testing::WithParamInterface<ObstacleCase> {};

TEST_P(PlansForObstacle, TheFirstMoveClearsIt) {
    const ObstacleCase& c = GetParam();
    Place(c.name, c.tag, 1, 60.0f, c.size, c.bottom, c.trigger);
    const MovePlanner::Plan plan = Plan();
    EXPECT_EQ(plan.deathFrame, -1) << c.what;
    EXPECT_EQ(plan.stumbles, 0) << c.what;
    EXPECT_TRUE(plan.first == c.expected[0] || plan.first == c.expected[1] || plan.second == c.expected[0] ||
                plan.second == c.expected[1])
        << c.what << ": planned " << static_cast<int>(plan.first) << " then " << static_cast<int>(plan.second);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, PlansForObstacle,
    testing::Values(ObstacleCase{"low barrier", "Barrier", "HitBarrier", {16, 6, 2}, 0, false, {Move::Jump, Move::Jump}},
                    ObstacleCase{"raised bar", "Barrier", "HitBarrier", {16, 20, 2}, 10, false, {Move::Roll, Move::Roll}},
                    ObstacleCase{"standing train", "Train", "HitTrain", {16, 28, 200}, 0, false, {Move::Left, Move::Right}},
                    ObstacleCase{"bush", "bush", "Untagged", {14, 8, 4}, 0, true, {Move::Jump, Move::Left}}));

TEST_F(PlannerScene, AClearTrackNeedsNoMove) {
    const MovePlanner::Plan plan = Plan();
    EXPECT_EQ(plan.first, Move::None);
    EXPECT_EQ(plan.deathFrame, -1);
}

TEST_F(PlannerScene, TrainsInTwoLanesLeaveTheThirdAndNoOtherWay) {
    Place("Train", "HitTrain", 1, 70.0f, {16, 28, 300}, 0, false);
    Place("Train", "HitTrain", 2, 70.0f, {16, 28, 300}, 0, false);
    const MovePlanner::Plan plan = Plan();
    EXPECT_EQ(plan.first, Move::Left);
    EXPECT_EQ(plan.deathFrame, -1);
}

TEST_F(PlannerScene, AWallOfTrainsIsSeenAsACrash) {
    for (int lane = 0; lane < 3; ++lane) Place("Train", "HitTrain", lane, 40.0f, {16, 28, 300}, 0, false);
    const MovePlanner::Plan plan = Plan();
    EXPECT_GE(plan.deathFrame, 0);
    EXPECT_EQ(plan.deathBy, "Train");
}

// A jump asked for in the air is taken as the runner takes it: lost while the body rises in a jump,
// held for the landing while it falls from one, made at once when it only ran off an edge.
TEST(PlannerInTheAir, AJumpInTheAirIsLostHeldOrMadeAsTheRunnerDoes) {
    enum class Outcome { Lost, HeldForLanding, MadeAtOnce };
    struct Case {
        const char* what;
        bool jumping;
        float verticalSpeed;
        Outcome outcome;
    };
    for (const Case& c : {Case{"rising in a jump", true, 40.0f, Outcome::Lost},
                          Case{"falling from a jump", true, -50.0f, Outcome::HeldForLanding},
                          Case{"just off an edge", false, -10.0f, Outcome::MadeAtOnce}}) {
        MovePlanner::Runner runner;
        runner.y = 12.0f;
        runner.grounded = false;
        runner.jumping = c.jumping;
        runner.verticalSpeed = c.verticalSpeed;
        const MovePlanner::Tuning tuning;
        std::vector<MovePlanner::Frame> still, jumped;
        MovePlanner().Simulate(TrackView(), runner, tuning, Move::None, Move::None, 0, &still);
        MovePlanner().Simulate(TrackView(), runner, tuning, Move::Jump, Move::None, 0, &jumped);
        ASSERT_EQ(jumped.size(), still.size()) << c.what;
        const auto landed = std::find_if(still.begin(), still.end(), [](const MovePlanner::Frame& f) { return f.y <= 0.0f; });
        ASSERT_NE(landed, still.end()) << c.what;
        const auto land = static_cast<std::size_t>(landed - still.begin());
        const auto made = static_cast<std::size_t>(tuning.latencyFrames);
        switch (c.outcome) {
        case Outcome::Lost:
            for (std::size_t k = 0; k < still.size(); ++k) EXPECT_FLOAT_EQ(jumped[k].y, still[k].y) << c.what << ", frame " << k;
            break;
        case Outcome::HeldForLanding:
            for (std::size_t k = 0; k <= land; ++k) EXPECT_FLOAT_EQ(jumped[k].y, still[k].y) << c.what << ", frame " << k;
            EXPECT_GT(jumped[land + 1].y, 0.0f) << c.what << ": the held jump is made on landing";
            break;
        case Outcome::MadeAtOnce: EXPECT_GT(jumped[made].y, still[made].y) << c.what; break;
        }
    }
}

// ---- Shipped pieces: the ramp onto a train roof, the bridge over water ----------------------------

// One shipped piece built from its lane map at PIECE_Z, planned over as the bot sees it.
class ShippedPiecePlan : public PlannerScene {
protected:
    static constexpr float PIECE_Z = 200.0f;

    void Build(const std::string& name) {
        static const PieceCatalogue catalogue =
            PieceCatalogueLoader::LoadFolder(std::string(LANEBOUND_RESOURCES_DIR) + "/Track");
        const auto it = std::find_if(catalogue.pieces.begin(), catalogue.pieces.end(),
                                     [&](const PieceRecord& p) { return p.name == name; });
        if (it == catalogue.pieces.end()) throw std::runtime_error(name + " is missing from the catalogue");
        spec = &*it;
        world().BeginBuild();
        engine::GameObject& holder = world().CreateGameObject("Pieces");
        TrackPiece& piece = PieceBuilder::Build(world(), *spec, holder.transform(), 0.0f);
        world().EndBuild();
        piece.transform().SetPosition({0.0f, 0.0f, PIECE_Z});
        Frames(1);
    }
    // World z of the first row of `kind` in the lane, and where its last row ends.
    float RowZ(int lane, CellKind kind) const {
        for (std::size_t r = 0; r < spec->rows.size(); ++r)
            if (spec->rows[r].cells[lane].kind == kind) return PIECE_Z + spec->rowLength * static_cast<float>(r);
        return -1.0f;
    }
    float EndZ(int lane, CellKind kind) const {
        float end = -1.0f;
        for (std::size_t r = 0; r < spec->rows.size(); ++r)
            if (spec->rows[r].cells[lane].kind == kind) end = PIECE_Z + spec->rowLength * static_cast<float>(r + 1);
        return end;
    }
    MovePlanner::Plan Play(MovePlanner::Runner runner, Move first) {
        view.Scan(world(), runner.z - 10.0f, runner.z + runner.speed * tuning.horizon + 20.0f,
                  tuning.runner.body.radius);
        return MovePlanner().Simulate(view, runner, tuning, first, Move::None, 0);
    }

    const PieceRecord* spec = nullptr;
};

// o_ramp_roof: a ramp in the middle lane up onto a train roof, a train beside it on the left.
class RampRoofPlan : public ShippedPiecePlan {
protected:
    RampRoofPlan() { Build("o_ramp_roof"); }
};

TEST_F(RampRoofPlan, RunningStraightUpTheRampOntoTheRoofIsSafe) {
    ASSERT_GT(RowZ(1, CellKind::Ramp), PIECE_Z);
    for (float speed : {110.0f, 220.0f}) {
        MovePlanner::Runner runner;
        runner.speed = speed;
        runner.z = RowZ(1, CellKind::Ramp) - 20.0f;
        const MovePlanner::Plan plan = Play(runner, Move::None);
        EXPECT_EQ(plan.deathFrame, -1) << "at " << speed << ": ran into " << plan.deathBy;
        EXPECT_EQ(plan.stumbles, 0) << speed;
    }
}

// Changing lane into a train's flank is a hit, however high its roof: the runner is not lifted.
TEST_F(RampRoofPlan, ChangingLaneIntoTheTrainBesideIsNotAWayOntoItsRoof) {
    for (float speed : {110.0f, 165.0f, 220.0f}) {
        MovePlanner::Runner runner;
        runner.speed = speed;
        runner.z = RowZ(0, CellKind::Train) + 40.0f;
        const MovePlanner::Plan plan = Play(runner, Move::Left);
        EXPECT_GE(plan.deathFrame, 0) << "at " << speed;
        EXPECT_EQ(plan.deathBy, "Train") << speed;
    }
}

// o_water_bridge: water in the outer lanes, a bridge in the middle one.
class WaterBridgePlan : public ShippedPiecePlan {
protected:
    WaterBridgePlan() { Build("o_water_bridge"); }
};

// Off the bridge just before the water ends: the body's back still reaches the water.
TEST_F(WaterBridgePlan, LeavingTheBridgeByTheWatersLastRowIsAFall) {
    ASSERT_GT(RowZ(1, CellKind::Bridge), PIECE_Z);
    MovePlanner::Runner runner;
    runner.speed = 110.0f;
    runner.z = EndZ(0, CellKind::Water) - 13.0f;
    const MovePlanner::Plan plan = Play(runner, Move::Left);
    EXPECT_GE(plan.deathFrame, 0);
    EXPECT_EQ(plan.deathBy, "water");
    runner.z = EndZ(0, CellKind::Water) + 5.0f;
    EXPECT_EQ(Play(runner, Move::Left).deathFrame, -1) << "past the water";
}

// ---- Whole games on the shipped scene -------------------------------------------------------------

struct ShippedGame {
    explicit ShippedGame(const std::string& dataDir) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        RegisterAllGameTypes(engine::ComponentRegistry::Shared());
        GameDataInfo::ReplaceWithFresh();
        SaveMeManager::ResetSaveMeForNewRun();
        engine::EngineConfig config;
        config.seed = 7;
        config.dataDir = dataDir;
        config.resourcesDir = LANEBOUND_RESOURCES_DIR;
        engineInstance = std::make_unique<engine::Engine>(config, std::make_unique<engine::NullPlatform>(1.0f / 60.0f));
        loaded = engineInstance->world().Get<engine::SceneLoader>().Load("Scenes/Game");
    }
    std::unique_ptr<engine::Engine> engineInstance;
    bool loaded = false;
};

// The report of a session of that many minutes, measurements of the machine included.
nlohmann::json Played(const std::string& dataDir, float minutes) {
    ShippedGame game(dataDir);
    EXPECT_TRUE(game.loaded);
    AutoplayBot::Settings settings;
    settings.seed = 7;
    AutoplaySession session(*game.engineInstance, settings, {minutes, 0, 0});
    while (session.Step()) {}
    return nlohmann::json::parse(session.ReportText());
}

} // namespace

// A minute of play: a run starts from the menu, the track keeps being laid, nothing stalls. Under
// the sanitizers this is the short soak.
TEST(AutoplayGame, AMinuteOfPlayRunsTheGame) {
    testing_support::TempFolder data;
    const nlohmann::json report = Played(data.path().string(), 1.0f);
    EXPECT_FALSE(report.contains("stalled")) << report.dump(2);
    EXPECT_GE(report["frames"].get<int>(), 3600);
    ASSERT_FALSE(report["runs"].empty()) << report.dump(2);
    EXPECT_GT(report["runs"][0]["meters"].get<int>(), 100) << report.dump(2);
    EXPECT_GT(report["laid_pieces_max"].get<int>(), 3);
    // The frame's cost is split into the game's and the bot's share; the bot plans every frame of a
    // run, so its share is never nothing, and neither share exceeds the whole frame.
    const nlohmann::json& cost = report["frame_cost_us"];
    for (const char* share : {"game", "bot"}) {
        for (const char* figure : {"median", "p99", "max"}) {
            ASSERT_TRUE(cost[share].contains(figure)) << cost.dump(2);
            EXPECT_LE(cost[share][figure].get<double>(), cost["max"].get<double>()) << share << " " << figure;
        }
    }
    EXPECT_GT(cost["bot"]["max"].get<double>(), 0.0) << cost.dump(2);
    EXPECT_GT(cost["game"]["median"].get<double>(), 0.0) << cost.dump(2);
    // The first set's coin mission is done within the minute, and the achievements are counting.
    const nlohmann::json& missions = report["missions"];
    EXPECT_EQ(missions["missions_completed"].value("EarnCoin", 0), 1) << missions.dump(2);
    EXPECT_EQ(missions["multiplier"].get<int>(), 1) << missions.dump(2);
    EXPECT_GT(missions["achievements_in_progress"].get<int>(), 0) << missions.dump(2);
}

// A session that stops after N runs lets the last one reach its game over, so the coins the
// report lists for it are in the profile too.
TEST(AutoplayGame, TheLastRunOfARunLimitIsBanked) {
    testing_support::TempFolder data;
    ShippedGame game(data.path().string());
    ASSERT_TRUE(game.loaded);
    AutoplayBot::Settings settings;
    settings.seed = 7;
    settings.skill = 0.0f;
    AutoplaySession session(*game.engineInstance, settings, {0.0f, 1, 0});
    while (session.Step()) {}
    ASSERT_EQ(session.Recorder().Runs().size(), 1u);
    const RunRecorder::Run& run = session.Recorder().Runs().front();
    EXPECT_GT(run.coins, 0);
    EXPECT_EQ(GameDataInfo::Instance().amountOfCoins(), run.coins);
    EXPECT_EQ(GameDataInfo::Instance().numberOfRuns(), 1);
}

// In flight the bot steers along the coin trail and collects most of it.
TEST(AutoplayGame, InFlightTheBotFollowsTheCoinTrail) {
    testing_support::TempFolder data;
    ShippedGame shipped(data.path().string());
    ASSERT_TRUE(shipped.loaded);
    AutoplayBot::Settings settings;
    settings.seed = 7;
    AutoplaySession session(*shipped.engineInstance, settings, {2.0f, 0, 0});
    Game* game = nullptr;
    for (int frame = 0; frame < 60 * 60 && !(game && game->IsInRunningMode()); ++frame) {
        ASSERT_TRUE(session.Step());
        game = Game::Instance();
    }
    ASSERT_TRUE(game && game->IsInRunningMode());
    game->StartFlypack();
    std::size_t trail = 0;
    for (int frame = 0; frame < 20 * 60 && game->IsInFlypackMode(); ++frame) {
        trail = std::max(trail, game->Flypack()->coinsManager->objs.size());
        ASSERT_TRUE(session.Step());
    }
    ASSERT_FALSE(game->IsInFlypackMode());
    ASSERT_GT(trail, 20u);
    EXPECT_GT(game->stats->coinsWithFlypack(), static_cast<int>(trail * 3 / 4)) << "of " << trail;
}

// Two processes with the same seed and flags write the same report, measurements aside.
TEST(AutoplayGame, TheSameSeedGivesTheSameReport) {
    const std::filesystem::path game = LANEBOUND_GAME_EXECUTABLE;
    ASSERT_TRUE(std::filesystem::exists(game)) << "no game executable at " << game;
    testing_support::TempFolder folder;
    std::string reports[2];
    for (int i = 0; i < 2; ++i) {
        const std::filesystem::path report = folder.path() / ("report" + std::to_string(i) + ".json");
        const std::string command = game.string() + " --headless --autoplay --minutes 0.5 --seed 7 --data-dir " +
                                    (folder.path() / ("data" + std::to_string(i))).string() + " --report " +
                                    report.string() + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(report);
        nlohmann::json parsed = nlohmann::json::parse(in);
        for (const char* measured : {"frame_cost_us", "peak_rss_kb", "rss_kb_by_minute"}) parsed.erase(measured);
        reports[i] = parsed.dump(2);
    }
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_NE(reports[0].find("\"runs\""), std::string::npos);
}
