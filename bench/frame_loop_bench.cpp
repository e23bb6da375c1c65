// One frame of the engine loop over a large world: 10,000 objects, 5,000 of them with a box
// collider along 20,000 units of track. Kept to compare frame cost as the engine grows.
#include "backends/null/NullPlatform.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A component with a trivial per-frame job, standing in for game logic.
struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += 0.01f; }
};

void BM_FrameWith10000Objects(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine eng(engine::EngineConfig{}, std::make_unique<engine::NullPlatform>());
    engine::World& world = eng.world();
    for (int i = 0; i < 10000; ++i) {
        auto& object = world.CreateGameObject("object");
        object.transform().SetPosition({static_cast<float>(i % 3 - 1) * 20.0f, 0.0f, static_cast<float>(i) * 2.0f});
        if (i % 10 == 0) object.AddComponent<Spinner>();
        if (i % 2 == 0) object.AddComponent<engine::BoxCollider>().SetSize({4.0f, 2.0f, 4.0f});
    }
    eng.Frame();
    for (auto _ : state) eng.Frame();
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
BENCHMARK(BM_FrameWith10000Objects)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
