// Cost of one physics step on a long laid track: static colliders (ground, obstacles, coin
// triggers) every few units along z, one runner with a controller and a trigger capsule moving
// through them. The track density is the same for every size, so a step should cost the same
// whether the track holds 5,000 or 50,000 colliders; a step with nothing moving should cost ~0.
// The runner cases time the controller's Move plus the step; the "placed" case the step alone.
#include "backends/null/NullPlatform.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 5,000 colliders per 20,000 units of track.
constexpr float UNITS_PER_COLLIDER = 4.0f;
constexpr float LANE = 20.0f;

struct Track {
    std::unique_ptr<engine::Engine> engine;
    engine::PhysicsWorld* physics = nullptr;
    engine::CharacterController* runner = nullptr;
    float length = 0.0f;
};

Track BuildTrack(int colliders) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    Track track;
    track.engine = std::make_unique<engine::Engine>(engine::EngineConfig{}, std::make_unique<engine::NullPlatform>());
    engine::World& world = track.engine->world();
    track.physics = &world.Get<engine::PhysicsWorld>();
    track.length = static_cast<float>(colliders) * UNITS_PER_COLLIDER;
    for (int i = 0; i < colliders; ++i) {
        const float z = static_cast<float>(i) * UNITS_PER_COLLIDER;
        auto& object = world.CreateGameObject("piece");
        switch (i % 4) {
        case 0: { // ground slab under all three lanes
            object.transform().SetPosition({0, -1, z});
            object.AddComponent<engine::BoxCollider>().SetSize({3 * LANE, 2, 4 * UNITS_PER_COLLIDER});
            break;
        }
        case 1: { // coin in the runner's lane
            object.transform().SetPosition({0, 3, z});
            auto& coin = object.AddComponent<engine::SphereCollider>();
            coin.SetRadius(1.5f);
            coin.SetIsTrigger(true);
            break;
        }
        case 2: { // barrier in a side lane
            object.transform().SetPosition({i % 8 < 4 ? -LANE : LANE, 3, z});
            object.AddComponent<engine::BoxCollider>().SetSize({10, 6, 2});
            break;
        }
        default: { // obstacle trigger in a side lane
            object.transform().SetPosition({i % 8 < 4 ? LANE : -LANE, 4, z});
            auto& zone = object.AddComponent<engine::BoxCollider>();
            zone.SetSize({10, 8, 3});
            zone.SetIsTrigger(true);
            break;
        }
        }
    }
    auto& runner = world.CreateGameObject("runner");
    runner.transform().SetPosition({0, 0.5f, 0});
    track.runner = &runner.AddComponent<engine::CharacterController>();
    track.runner->SetRadius(2.0f);
    track.runner->SetHeight(8.0f);
    track.runner->SetCenter({0, 4, 0});
    track.runner->stepOffset = 1.0f;
    auto& body = world.CreateGameObject("body", &runner.transform());
    auto& capsule = body.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(2.5f);
    capsule.SetHeight(9.0f);
    capsule.SetCenter({0, 4.5f, 0});
    capsule.SetIsTrigger(true);
    track.physics->Step();
    return track;
}

void BM_PhysicsStepWithRunner(benchmark::State& state) {
    Track track = BuildTrack(static_cast<int>(state.range(0)));
    engine::Transform& runner = track.runner->transform();
    for (auto _ : state) {
        // 300 units per second at 60 frames per second, with gravity pressing down.
        track.runner->Move({0, -1, 5});
        if (runner.Position().z > track.length - 100.0f) runner.SetPosition({0, 0.5f, 0});
        track.physics->Step();
    }
    state.counters["colliders"] = static_cast<double>(track.physics->ColliderCount());
    state.counters["contacts"] = static_cast<double>(track.physics->ContactCount());
    state.counters["pairTests"] = static_cast<double>(track.physics->LastStepPairTests());
    state.counters["grounded"] = track.runner->IsGrounded() ? 1.0 : 0.0;
}
BENCHMARK(BM_PhysicsStepWithRunner)->Arg(5000)->Arg(50000)->Unit(benchmark::kNanosecond);

// The step alone: the runner is placed instead of moved, so no controller sweep is counted.
void BM_PhysicsStepRunnerPlaced(benchmark::State& state) {
    Track track = BuildTrack(static_cast<int>(state.range(0)));
    engine::Transform& runner = track.runner->transform();
    float z = 0.0f;
    for (auto _ : state) {
        z = z > track.length - 100.0f ? 0.0f : z + 5.0f;
        runner.SetPosition({0, 0.08f, z});
        track.physics->Step();
    }
    state.counters["contacts"] = static_cast<double>(track.physics->ContactCount());
}
BENCHMARK(BM_PhysicsStepRunnerPlaced)->Arg(5000)->Arg(50000)->Unit(benchmark::kNanosecond);

void BM_PhysicsStepNothingMoves(benchmark::State& state) {
    Track track = BuildTrack(static_cast<int>(state.range(0)));
    for (auto _ : state) track.physics->Step();
    state.counters["colliders"] = static_cast<double>(track.physics->ColliderCount());
}
BENCHMARK(BM_PhysicsStepNothingMoves)->Arg(5000)->Arg(50000)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
