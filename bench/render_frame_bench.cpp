// Whole desktop frames on whatever OpenGL the machine has (Mesa llvmpipe without a GPU): the demo
// scene alone and with thousands of extra props at 540 x 960, and the shipped game scene with the
// bot running mid-run at several distances, at 540 x 960 and 1080 x 1920. Reports frames per
// second and the main thread's CPU time per frame, median and 99th percentile, with no vsync and
// no frame cap. The game is drawn at full render scale, and at 1080 x 1920 also at "auto" (which
// lowers the scale to keep 60 frames per second). LP_NUM_THREADS sets llvmpipe's rasteriser
// threads (a two-core machine: 2).
#include "assembly/AllGameTypes.h"
#include "backends/sdl_gl/DemoScene.h"
#include "backends/sdl_gl/DesktopPlatform.h"
#include "bot/AutoplaySession.h"
#include "bot/ThreadCpuClock.h"
#include "game/Game.h"
#include "player/Character.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Game time the runner may take to get that far in, deaths and new runs included.
constexpr float MAX_MINUTES_TO_REACH = 60.0f;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// A hidden window of that size on a fixed step, with no vsync and no frame cap: frames come as
// fast as they can be made.
std::unique_ptr<engine::desktop::DesktopPlatform> OpenWindow(int width, int height, const std::string& dataDir,
                                                             engine::desktop::RenderScaleSetting scale, std::string& error) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::desktop::DesktopLaunch launch;
    launch.hiddenWindow = true;
    launch.fixedStep = 1.0f / 60.0f;
    launch.overrides.vsync = false;
    launch.overrides.width = width;
    launch.overrides.height = height;
    launch.overrides.renderScale = scale;
    engine::EngineConfig config;
    config.dataDir = dataDir;
    return engine::desktop::MakeDesktopPlatform(config, launch, error);
}

// Times `state`'s iterations of frame() and reports them with the renderer's last statistics.
// A driver may queue frames and draw them later, so the overall rate also counts the time to
// finish drawing them all: one more frame that is read back. The CPU time of the whole process
// per frame (llvmpipe's rasteriser threads included) tells what a frame costs on a busy machine,
// where wall-clock rates say more about the neighbours.
template <typename Frame>
void TimeFrames(benchmark::State& state, engine::desktop::DesktopPlatform& desktop, Frame frame) {
    std::vector<double> wall, cpu;
    const auto begin = std::chrono::steady_clock::now();
    const double processBegin = ProcessCpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = lanebound::ThreadCpuClock::Microseconds() * 1e-6;
        frame();
        cpu.push_back(lanebound::ThreadCpuClock::Microseconds() * 1e-6 - cpuStart);
        wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    desktop.CaptureNextFrame();
    frame();
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.counters["fps_overall"] = static_cast<double>(wall.size() + 1) / total;
    state.counters["process_cpu_ms"] = (ProcessCpuSeconds() - processBegin) * 1e3 / static_cast<double>(wall.size() + 1);
    const double medianWall = Percentile(wall, 0.5), p99Wall = Percentile(wall, 0.99);
    const engine::desktop::GlRenderBackend* renderer = desktop.Renderer();
    state.counters["instances"] = renderer ? renderer->LastStats().instances : 0;
    state.counters["draws"] = renderer ? renderer->LastStats().drawCalls : 0;
    state.counters["triangles"] = renderer ? renderer->LastStats().triangles : 0;
    state.counters["render_scale"] = renderer ? renderer->RenderScale() : 0.0f;
    state.counters["fps_median"] = medianWall > 0.0 ? 1.0 / medianWall : 0.0;
    state.counters["fps_p99"] = p99Wall > 0.0 ? 1.0 / p99Wall : 0.0;
    state.counters["frame_ms_median"] = medianWall * 1e3;
    state.counters["frame_ms_p99"] = p99Wall * 1e3;
    state.counters["cpu_ms_median"] = Percentile(cpu, 0.5) * 1e3;
    state.counters["cpu_ms_p99"] = Percentile(cpu, 0.99) * 1e3;
}

void BM_RenderFrame(benchmark::State& state) {
    ::setenv("LANEBOUND_DATA_DIR", "bench-data", 0);
    std::string error;
    auto platform = OpenWindow(540, 960, "", engine::desktop::RenderScaleSetting{false, 1.0f}, error);
    if (!platform) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    engine::desktop::DesktopPlatform* desktop = platform.get();
    engine::Engine eng(engine::EngineConfig{}, std::move(platform));
    const auto built = engine::desktop::DemoScene::Build(eng.world(), 1, static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) eng.Frame(); // shaders, meshes, glyphs
    TimeFrames(state, *desktop, [&] { eng.Frame(); });
    state.counters["renderers"] = built.renderers;
}
// The argument is the number of extra props on top of the demo scene's ~700 renderers.
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(3000)->Iterations(300)->Unit(benchmark::kMillisecond);

// Meters into the current run.
float Meters() {
    lanebound::Game* game = lanebound::Game::Instance();
    if (!game || !game->Character() || !game->IsInGame.Get()) return 0.0f;
    return game->Character()->z / game->distancePerMeter;
}

// The shipped game in a window of width x height (arguments 0 and 1), the bot playing, timed once
// the run in progress is argument 2 meters in, at a render scale of argument 3 percent (0: auto).
// The frames on the way there are not drawn.
void BM_GameFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto meters = static_cast<float>(state.range(2));
    const auto percent = static_cast<float>(state.range(3));
    const engine::desktop::RenderScaleSetting scale{percent <= 0.0f, percent > 0.0f ? percent / 100.0f : 1.0f};
    lanebound::RegisterAllGameTypes(engine::ComponentRegistry::Shared());
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "lanebound-render-frame-bench";
    std::filesystem::remove_all(data);
    std::string error;
    auto platform = OpenWindow(width, height, data.string(), scale, error);
    if (!platform) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    engine::desktop::DesktopPlatform* desktop = platform.get();
    engine::EngineConfig config;
    config.seed = 1;
    config.dataDir = data.string();
    config.resourcesDir = LANEBOUND_RESOURCES_DIR;
    engine::Engine eng(config, std::move(platform));
    if (!eng.world().Get<engine::SceneLoader>().Load("Scenes/Game")) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    lanebound::AutoplaySession session(eng, lanebound::AutoplayBot::Settings{},
                                       lanebound::AutoplaySession::Limits{MAX_MINUTES_TO_REACH, 0, 0});
    session.Step(); // the first frame installs the renderer
    auto& render = eng.world().Get<engine::RenderSystem>();
    auto backend = render.TakeBackend();
    while (Meters() < meters) {
        if (!session.Step()) {
            state.SkipWithError(("the runner never got " + std::to_string(static_cast<int>(meters)) + " m into a run").c_str());
            return;
        }
    }
    render.SetBackend(std::move(backend));
    // Meshes and glyphs of what is in view now; "auto" settles on its scale.
    for (int i = 0; i < (scale.automatic ? 300 : 10); ++i) session.Step();
    TimeFrames(state, *desktop, [&] { session.Step(); });
    state.counters["meters_at_end"] = Meters();
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"width", "height", "meters", "scale"})
    ->Args({540, 960, 500, 100})
    ->Args({540, 960, 3000, 100})
    ->Args({540, 960, 10000, 100})
    ->Args({1080, 1920, 500, 100})
    ->Args({1080, 1920, 3000, 100})
    ->Args({1080, 1920, 10000, 100})
    ->Args({1080, 1920, 3000, 0})
    ->Args({1080, 1920, 3000, 50})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
