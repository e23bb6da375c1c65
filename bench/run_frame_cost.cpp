// Frame cost of the whole game without rendering, at 1 km and at 30 km into one endless run: the
// shipped game scene on the null backends, played by the autoplaying runner at full skill until
// the run is that far in, then timed frame by frame. Each frame's CPU time is split into the
// game's own share and the bot's planning (medians and 99th percentiles, and the bot's mean, as
// it plans only on some frames), and the 30 km figures are also given as ratios to the 1 km ones
// of the same process, so a busy machine does not skew the comparison. Both shares should be far
// below the 16,667 us of a 60 Hz frame, and neither should grow with distance. A third case times
// the frames of flypack flights from 1 km on, with running between them: the game's share in
// flight should stay within 1.10 times that of running (game_ratio_to_running_between: against
// the running frames between the flights, timed over the same span of the machine's load). A
// fourth plays a race from the menu against two ghost opponents and times its frames from the
// start to the finish line: three runners on the track, the game's share should stay within 1.25
// times that of the endless run at 1 km.
#include "assembly/AllGameTypes.h"
#include "backends/null/NullPlatform.h"
#include "bot/AutoplaySession.h"
#include "game/Game.h"
#include "game/RaceManager.h"
#include "powerups/Flypack.h"
#include "player/Character.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr float FRAME_BUDGET_US = 16667.0f;
// Running frames between two flights of the flight case (the landing piece is long behind by then).
constexpr int RUNNING_FRAMES_BETWEEN_FLIGHTS = 600;
// Game time the runner may take to get that far in, deaths and new runs included.
constexpr float MAX_MINUTES_TO_REACH = 90.0f;

struct PlayedGame {
    explicit PlayedGame(bool race = false) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        lanebound::RegisterAllGameTypes(engine::ComponentRegistry::Shared());
        // One folder per process, so two benchmarks run side by side never share a profile.
        data = std::filesystem::temp_directory_path() / ("lanebound-run-frame-cost-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        engine::EngineConfig config;
        config.seed = 1;
        config.dataDir = data.string();
        config.resourcesDir = LANEBOUND_RESOURCES_DIR;
        engineInstance = std::make_unique<engine::Engine>(config, std::make_unique<engine::NullPlatform>(1.0f / 60.0f));
        engineInstance->world().Get<engine::SceneLoader>().Load("Scenes/Game");
        lanebound::AutoplayBot::Settings settings;
        settings.race = race;
        session = std::make_unique<lanebound::AutoplaySession>(*engineInstance, settings,
                                                               lanebound::AutoplaySession::Limits{MAX_MINUTES_TO_REACH, 0, 0});
    }
    ~PlayedGame() {
        session.reset();
        engineInstance.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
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
    std::filesystem::path data;
    std::unique_ptr<engine::Engine> engineInstance;
    std::unique_ptr<lanebound::AutoplaySession> session;
};

double Percentile(std::vector<float> values, double fraction) {
    if (values.empty()) return 0.0;
    const auto index = std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

// Medians at 1 km, for the 30 km benchmark's ratios (the benchmarks run in the order registered).
struct Medians {
    double game = 0.0, bot = 0.0, botMean = 0.0;
};
Medians atOneKm;

// What is timed: the run as it goes on, or flypack flights started from there (timed while they fly).
enum class Timed { Run, Flight };

void FrameCostAt(benchmark::State& state, float meters, Medians* keep, const Medians* compareTo,
                 Timed timed = Timed::Run) {
    PlayedGame game;
    if (!game.PlayTo(meters)) {
        state.SkipWithError(("the runner never got " + std::to_string(static_cast<int>(meters)) + " m into a run").c_str());
        return;
    }
    lanebound::Game* controller = lanebound::Game::Instance();
    const std::size_t first = game.session->FrameCostsUs().size();
    // In the flight case flights and stretches of running take turns, so both are timed over the
    // same span of the machine's load: frames in flight are the case's own, the running ones
    // between them what they are compared with.
    enum class Mode { Flying, Running, Other };
    std::vector<Mode> modes;
    int runningFrames = 0;
    for (auto _ : state) {
        if (timed == Timed::Flight && controller->IsInRunningMode() && ++runningFrames > RUNNING_FRAMES_BETWEEN_FLIGHTS) {
            controller->StartFlypack();
            runningFrames = 0;
        }
        if (!game.session->Step()) break;
        modes.push_back(controller->IsInFlypackMode() ? Mode::Flying : controller->IsInRunningMode() ? Mode::Running : Mode::Other);
    }
    const std::vector<float>& frames = game.session->FrameCostsUs();
    const std::vector<float>& bot = game.session->BotCostsUs();
    std::vector<float> gameShare, botShare, runningBetween;
    for (std::size_t i = first; i < frames.size(); ++i) {
        const float share = std::max(frames[i] - bot[i], 0.0f);
        if (timed == Timed::Flight && modes[i - first] != Mode::Flying) {
            if (modes[i - first] == Mode::Running) runningBetween.push_back(share);
            continue;
        }
        gameShare.push_back(share);
        botShare.push_back(bot[i]);
    }
    const double botMean =
        botShare.empty() ? 0.0 : std::accumulate(botShare.begin(), botShare.end(), 0.0) / static_cast<double>(botShare.size());
    const Medians medians{Percentile(gameShare, 0.5), Percentile(botShare, 0.5), botMean};
    state.counters["game_us_median"] = medians.game;
    state.counters["game_us_p99"] = Percentile(gameShare, 0.99);
    state.counters["bot_us_median"] = medians.bot;
    state.counters["bot_us_p99"] = Percentile(botShare, 0.99);
    // The bot plans only on some frames: its mean is its share of the CPU.
    state.counters["bot_us_mean"] = botMean;
    if (keep) *keep = medians;
    if (compareTo && compareTo->game > 0.0 && compareTo->bot > 0.0) {
        state.counters["game_ratio_to_1km"] = medians.game / compareTo->game;
        state.counters["bot_ratio_to_1km"] = medians.bot / compareTo->bot;
        if (compareTo->botMean > 0.0) state.counters["bot_mean_ratio_to_1km"] = botMean / compareTo->botMean;
    }
    if (timed == Timed::Flight) {
        state.counters["frames_in_flight"] = static_cast<double>(gameShare.size());
        const double running = Percentile(runningBetween, 0.5);
        state.counters["game_us_median_running_between"] = running;
        if (running > 0.0) state.counters["game_ratio_to_running_between"] = medians.game / running;
    }
    state.counters["meters_at_end"] = PlayedGame::Meters();
    state.counters["budget_us"] = FRAME_BUDGET_US;
}

void BM_FrameAt1Km(benchmark::State& state) { FrameCostAt(state, 1000.0f, &atOneKm, nullptr); }
void BM_FrameAt30Km(benchmark::State& state) { FrameCostAt(state, 30000.0f, nullptr, &atOneKm); }
void BM_FrameInFlightAt1Km(benchmark::State& state) { FrameCostAt(state, 1000.0f, nullptr, &atOneKm, Timed::Flight); }

// A race on the first course from the menu: the search, the intro, then its frames timed until the
// runner crosses the finish line.
void BM_RaceFrame(benchmark::State& state) {
    PlayedGame game(true);
    // In the race from its running state on (a flypack picked up on the way flies it for a while).
    auto racing = [] {
        const lanebound::Game* controller = lanebound::Game::Instance();
        const lanebound::RaceManager* race = lanebound::RaceManager::Instance();
        return controller && race && controller->IsInRaceGame() && controller->IsInGame.Get() && !race->Finished();
    };
    while (!racing() || !lanebound::Game::Instance()->IsInRunningMode()) {
        if (!game.session->Step()) {
            state.SkipWithError("the bot never started a race");
            return;
        }
    }
    const lanebound::RaceManager* race = lanebound::RaceManager::Instance();
    const bool twoGhosts = race->Character1() && race->Character2();
    const std::size_t first = game.session->FrameCostsUs().size();
    // The benchmark's loop runs all its iterations: past the finish line they time nothing.
    bool going = true;
    for (auto _ : state) {
        if (going) going = racing() && game.session->Step();
    }
    const std::vector<float>& frames = game.session->FrameCostsUs();
    const std::vector<float>& bot = game.session->BotCostsUs();
    std::vector<float> gameShare;
    for (std::size_t i = first; i < frames.size(); ++i) gameShare.push_back(std::max(frames[i] - bot[i], 0.0f));
    const double median = Percentile(gameShare, 0.5);
    state.counters["game_us_median"] = median;
    state.counters["game_us_p99"] = Percentile(gameShare, 0.99);
    state.counters["frames_in_race"] = static_cast<double>(gameShare.size());
    state.counters["ghosts"] = twoGhosts ? 2 : 0;
    if (atOneKm.game > 0.0) state.counters["game_ratio_to_endless_1km"] = median / atOneKm.game;
    state.counters["race_finished"] = race->Finished() ? 1 : 0;
}

BENCHMARK(BM_FrameAt1Km)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_FrameAt30Km)->Unit(benchmark::kMicrosecond)->Iterations(3000);
// A first-tier flight lasts about 9.5 s (570 frames): four flights with running between them.
BENCHMARK(BM_FrameInFlightAt1Km)->Unit(benchmark::kMicrosecond)->Iterations(4 * (570 + RUNNING_FRAMES_BETWEEN_FLIGHTS));
// A 1200 m race lasts about 45 s: 2,700 frames.
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(4000);

} // namespace

BENCHMARK_MAIN();
