// Frame cost of the whole game without rendering, at 1 km and at 30 km into one endless run: the
// shipped game scene on the null backends, played by the autoplaying runner at full skill until
// the run is that far in, then timed frame by frame. The ratio of the two should stay at or below
// 1.10, and both far below the 16,667 us of a 60 Hz frame.
#include "assembly/AllGameTypes.h"
#include "backends/null/NullPlatform.h"
#include "bot/AutoplaySession.h"
#include "game/Game.h"
#include "player/Character.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float FRAME_BUDGET_US = 16667.0f;
// Game time the runner may take to get that far in, deaths and new runs included.
constexpr float MAX_MINUTES_TO_REACH = 90.0f;

struct PlayedGame {
    PlayedGame() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        lanebound::RegisterAllGameTypes(engine::ComponentRegistry::Shared());
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "lanebound-run-frame-cost";
        std::filesystem::remove_all(data);
        engine::EngineConfig config;
        config.seed = 1;
        config.dataDir = data.string();
        config.resourcesDir = LANEBOUND_RESOURCES_DIR;
        engineInstance = std::make_unique<engine::Engine>(config, std::make_unique<engine::NullPlatform>(1.0f / 60.0f));
        engineInstance->world().Get<engine::SceneLoader>().Load("Scenes/Game");
        lanebound::AutoplayBot::Settings settings;
        session = std::make_unique<lanebound::AutoplaySession>(*engineInstance, settings,
                                                               lanebound::AutoplaySession::Limits{MAX_MINUTES_TO_REACH, 0, 0});
    }
    // Meters into the current run.
    static float Meters() {
        lanebound::Game* game = lanebound::Game::Instance();
        if (!game || !game->Character() || !game->IsInGame.Get()) return 0.0f;
        return game->Character()->z / game->distancePerMeter;
    }
    // Plays until the run in progress is `meters` in; false when the time allowed ran out first.
    bool PlayTo(float meters) {
        while (Meters() < meters) {
            if (!session->Step()) return false;
        }
        return true;
    }
    std::unique_ptr<engine::Engine> engineInstance;
    std::unique_ptr<lanebound::AutoplaySession> session;
};

void FrameCostAt(benchmark::State& state, float meters) {
    PlayedGame game;
    if (!game.PlayTo(meters)) {
        state.SkipWithError(("the runner never got " + std::to_string(static_cast<int>(meters)) + " m into a run").c_str());
        return;
    }
    for (auto _ : state) {
        if (!game.session->Step()) break;
    }
    state.counters["meters_at_end"] = PlayedGame::Meters();
    state.counters["budget_us"] = FRAME_BUDGET_US;
}

void BM_FrameAt1Km(benchmark::State& state) { FrameCostAt(state, 1000.0f); }
void BM_FrameAt30Km(benchmark::State& state) { FrameCostAt(state, 30000.0f); }

BENCHMARK(BM_FrameAt1Km)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_FrameAt30Km)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace

BENCHMARK_MAIN();
