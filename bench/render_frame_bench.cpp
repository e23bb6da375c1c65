// Whole desktop frames at 540 x 960 on whatever OpenGL the machine has (Mesa llvmpipe without a
// GPU): the demo scene alone and with thousands of extra props. Reports frames per second and the
// main thread's CPU time per frame, median and 99th percentile, with no vsync and no frame cap.
#include "backends/sdl_gl/DemoScene.h"
#include "backends/sdl_gl/DesktopPlatform.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void BM_RenderFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("LANEBOUND_DATA_DIR", "bench-data", 0);
    engine::desktop::DesktopLaunch launch;
    launch.hiddenWindow = true;
    launch.fixedStep = 1.0f / 60.0f; // no frame cap: measure how fast frames can be made
    launch.overrides.vsync = false;
    launch.overrides.width = 540;
    launch.overrides.height = 960;
    std::string error;
    auto platform = engine::desktop::MakeDesktopPlatform(engine::EngineConfig{}, launch, error);
    if (!platform) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    engine::desktop::DesktopPlatform* desktop = platform.get();
    engine::Engine eng(engine::EngineConfig{}, std::move(platform));
    const auto built = engine::desktop::DemoScene::Build(eng.world(), 1, static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) eng.Frame(); // shaders, meshes, glyphs

    std::vector<double> wall, cpu;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        eng.Frame();
        cpu.push_back(ThreadCpuSeconds() - cpuStart);
        wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const double medianWall = Percentile(wall, 0.5), p99Wall = Percentile(wall, 0.99);
    state.counters["renderers"] = built.renderers;
    state.counters["instances"] = desktop->Renderer() ? desktop->Renderer()->LastStats().instances : 0;
    state.counters["draws"] = desktop->Renderer() ? desktop->Renderer()->LastStats().drawCalls : 0;
    state.counters["fps_median"] = medianWall > 0.0 ? 1.0 / medianWall : 0.0;
    state.counters["fps_p99"] = p99Wall > 0.0 ? 1.0 / p99Wall : 0.0;
    state.counters["frame_ms_median"] = medianWall * 1e3;
    state.counters["frame_ms_p99"] = p99Wall * 1e3;
    state.counters["cpu_ms_median"] = Percentile(cpu, 0.5) * 1e3;
    state.counters["cpu_ms_p99"] = Percentile(cpu, 0.99) * 1e3;
}
// The argument is the number of extra props on top of the demo scene's ~700 renderers.
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(3000)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
