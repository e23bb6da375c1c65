// The engine: one world, its services and the frame loop. Engine::Frame is the single place
// that states the order of a frame.
#pragma once

#include "engine/app/FramePhase.h"
#include "engine/app/Platform.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct EngineConfig {
    // Fixed step of headless runs, and the physics step.
    float fixedDeltaTime = 1.0f / 60.0f;
    // Seed of the shared random source.
    std::uint64_t seed = 1;
    // Folder the text assets and scene data load from.
    std::string resourcesDir = "Resources";
    // The persistent data folder; empty means the platform default.
    std::string dataDir;
};

class Engine {
public:
    Engine(EngineConfig config, std::unique_ptr<Platform> platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return *_world; }
    Platform& platform() { return *_platform; }
    const EngineConfig& config() const { return _config; }

    // Runs one whole frame: input → Start and Update (in update order) → routines → physics and
    // contacts → LateUpdate → animation, audio, UI → render → destruction of what was queued.
    void Frame();
    // Runs frames until the platform asks to quit or maxFrames have run (0: no limit).
    void Run(int maxFrames = 0);
    bool QuitRequested() const { return _quit || _platform->QuitRequested() || _world->QuitRequested(); }
    void RequestQuit() { _quit = true; }

    // Services that need per-frame work; called in registration order within a phase (services
    // register as they are installed, so install order).
    void AddFrameListener(FramePhase phase, FrameListener* listener);
    void RemoveFrameListener(FrameListener* listener);

private:
    void RunPhase(FramePhase phase);
    void InstallServices();

    EngineConfig _config;
    std::unique_ptr<Platform> _platform;
    std::unique_ptr<World> _world;
    struct Registration {
        FramePhase phase;
        FrameListener* listener;
    };
    std::vector<Registration> _listeners;
    std::vector<Registration> _phaseListeners; // RunPhase's copy, kept so a phase allocates nothing
    bool _inPhase = false;
    bool _quit = false;
};

} // namespace engine
