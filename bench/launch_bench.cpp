// Launch to an interactive main menu: the shipped loading scene, every data table, the profile's
// first launch in a fresh data folder, the game scene loaded behind the bar, until "FrontUI" is
// on top. Headless on the null backends, and offscreen in a hidden OpenGL window (window and
// context creation included) when the desktop backend is built. The target is 300 ms; the time
// of each data table is reported as a counter, and so are the stages of the launch: making the
// platform (offscreen: SDL, the window, the GL context and its driver) and each frame to the menu.
#include "backends/null/NullPlatform.h"
#include "assembly/AllGameTypes.h"
#include "game/DataTables.h"
#include "game/GlobalInit.h"
#include "profile/GameDataInfo.h"
#include "ui/UIScreenController.h"
#ifdef LANEBOUND_DESKTOP
#include "backends/sdl_gl/DesktopPlatform.h"
#endif

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int MAX_FRAMES_TO_MENU = 120;

using MakePlatform = std::function<std::unique_ptr<engine::Platform>(const engine::EngineConfig&)>;

void Launch(benchmark::State& state, const MakePlatform& make) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    lanebound::RegisterAllGameTypes(engine::ComponentRegistry::Shared());
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "lanebound-launch-bench";
    std::map<std::string, double> tableMs;
    std::map<std::string, double> stageMs;
    const auto since = [](std::chrono::steady_clock::time_point from) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
    };
    double frames = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        lanebound::GlobalInit::ForgetLaunch();
        engine::EngineConfig config;
        config.dataDir = data.string();
        config.resourcesDir = LANEBOUND_RESOURCES_DIR;

        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<engine::Platform> platform = make(config);
        if (!platform) {
            state.SkipWithError("no platform");
            return;
        }
        stageMs["platform"] += since(start);
        auto engineInstance = std::make_unique<engine::Engine>(config, std::move(platform));
        engine::Engine& engine = *engineInstance;
        engine.world().Get<engine::SceneLoader>().Load("Scenes/Loading");
        int frame = 0;
        for (; frame < MAX_FRAMES_TO_MENU; ++frame) {
            const lanebound::UIScreenController* screens = lanebound::UIScreenController::Instance();
            if (screens && screens->GetTopScreenName() == "FrontUI") break;
            const auto frameStart = std::chrono::steady_clock::now();
            engine.Frame();
            stageMs["frame " + std::to_string(frame)] += since(frameStart);
        }
        if (frame == MAX_FRAMES_TO_MENU) {
            state.SkipWithError("the main menu never showed");
            return;
        }
        // The engine's teardown is not part of the launch.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        frames += frame;
        const auto times = lanebound::DataTables::LastTimes();
        const auto tables = lanebound::DataTables::All();
        for (std::size_t i = 0; i < times.size() && i < tables.size(); ++i) tableMs[std::string(tables[i].name)] += times[i];
        // The saves of the launch and of the teardown are written off the frame thread: they end
        // before the next launch clears the folder.
        engineInstance.reset();
        lanebound::GameDataInfo::Instance().FlushSaves();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames_to_menu"] = frames / runs;
    for (const auto& [name, ms] : tableMs) state.counters["ms " + name] = ms / runs;
    for (const auto& [name, ms] : stageMs) state.counters["stage " + name] = ms / runs;
}

void BM_LaunchHeadless(benchmark::State& state) {
    Launch(state, [](const engine::EngineConfig& config) { return std::make_unique<engine::NullPlatform>(config.fixedDeltaTime); });
}
BENCHMARK(BM_LaunchHeadless)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

#ifdef LANEBOUND_DESKTOP
void BM_LaunchOffscreen(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Launch(state, [](const engine::EngineConfig& config) -> std::unique_ptr<engine::Platform> {
        engine::desktop::DesktopLaunch launch;
        launch.hiddenWindow = true;
        launch.fixedStep = config.fixedDeltaTime;
        launch.overrides.vsync = false;
        launch.overrides.width = 540;
        launch.overrides.height = 960;
        std::string error;
        return engine::desktop::MakeDesktopPlatform(config, launch, error);
    });
}
BENCHMARK(BM_LaunchOffscreen)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();
#endif

} // namespace

BENCHMARK_MAIN();
