/*
 * Builds the world with its services and drives them frame by frame. The constructor resets time
 * and the random source, then installs the services; those that need per-frame work add themselves
 * to the listener list. Frame alternates between the world's own component passes and RunPhase,
 * which calls the listeners of one phase in registration order. Objects destroyed along the way
 * are released only after the frame has been presented.
 */
#include "engine/app/Engine.h"

#include "engine/app/ProjectSettings.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkStatus.h"
#include "engine/resources/ResourceLibrary.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTypes.h"

#include <algorithm>

namespace engine {

Engine::Engine(EngineConfig config, std::unique_ptr<Platform> platform)
    : _config(std::move(config)), _platform(std::move(platform)) {
    // The clock and the random source are set before any service exists, so service constructors
    // already find them in their starting state.
    Time::Reset(_config.fixedDeltaTime);
    Random::Shared().Seed(_config.seed);
    _world = std::make_unique<World>();
    InstallServices();
}

Engine::~Engine() {
    // The world goes first because services such as AnimationSystem call RemoveFrameListener from
    // their destructors. Left to member order, _listeners would be destroyed before the world and
    // those calls would touch a dead vector.
    _world.reset();
    _listeners.clear();
}

// Every engine service lives in the world, so components reach it through world().Get<T>().
// Services sharing a frame phase run in the order they are installed here.
void Engine::InstallServices() {
    // Order matters beyond the frame phases: layer names are read through ResourceLibrary,
    // SettingsStore takes the DataFolder, and HttpClient takes the NetworkStatus, so each must
    // already be installed.
    _world->AddService<ResourceLibrary>(_config.resourcesDir);
    ApplyProjectLayerNames(_world->Get<ResourceLibrary>());
    _world->AddService<SceneLoader>(*this);
    _world->AddService<DataFolder>(DataFolder::ResolveRoot(_config.dataDir));
    _world->AddService<SettingsStore>(_world->Get<DataFolder>());
    _world->AddService<NetworkStatus>();
    _world->AddService<HttpClient>(this, &_world->Get<NetworkStatus>());
    _world->AddService<Input>(*this);
    _world->AddService<PhysicsWorld>(this);
    RegisterPhysicsTypes(ComponentRegistry::Shared());
    _world->AddService<AnimationSystem>(*this);
    RegisterAnimationTypes(ComponentRegistry::Shared());
    _world->AddService<AudioSystem>(*this);
    RegisterAudioTypes(ComponentRegistry::Shared());
    _world->AddService<Screen>();
    _world->AddService<RenderSystem>(*this);
    RegisterRenderTypes(ComponentRegistry::Shared());
    _world->AddService<UISystem>(*this);
    _world->AddService<UIInput>(*this);
    RegisterUiTypes(ComponentRegistry::Shared());
}

void Engine::AddFrameListener(FramePhase phase, FrameListener* listener) { _listeners.push_back({phase, listener}); }

// Drops the listener from every phase it was registered for.
void Engine::RemoveFrameListener(FrameListener* listener) {
    std::erase_if(_listeners, [listener](const Registration& r) { return r.listener == listener; });
}

void Engine::RunPhase(FramePhase phase) {
    // Copy: a listener may register or remove listeners. The copy's buffer is reused, unless a
    // listener runs a phase from inside one.
    std::vector<Registration> nested;
    // A nested call must not refill _phaseListeners, since the outer loop is still iterating over
    // it.
    std::vector<Registration>& listeners = _inPhase ? nested : _phaseListeners;
    listeners.assign(_listeners.begin(), _listeners.end());
    // Read before the flag is set, so only the outermost call clears it and nested ones leave it
    // standing.
    const bool outer = !_inPhase;
    _inPhase = true;
    // The loop walks the copy, so additions and removals count from the next RunPhase. A listener
    // removed by another one during a phase may still be called in it and has to stay alive until
    // then.
    for (const Registration& r : listeners) {
        if (r.phase == phase) r.listener->OnFramePhase(phase);
    }
    if (outer) _inPhase = false;
}

void Engine::Frame() {
    Time::BeginFrame(_platform->NextFrameDelta());

    _platform->PollEvents(*_world);
    RunPhase(FramePhase::Input);

    _world->RunStarts();
    _world->RunUpdates();
    RunPhase(FramePhase::Update);

    _world->RunRoutines();
    RunPhase(FramePhase::Routines);

    RunPhase(FramePhase::Physics);

    _world->RunLateUpdates();
    RunPhase(FramePhase::LateUpdate);

    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::Audio);
    RunPhase(FramePhase::UI);

    RunPhase(FramePhase::Render);
    _platform->Present();

    // Objects destroyed during the frame stay valid until here.
    _world->FlushDestroyed();
    // These listeners run after the flush, unlike those of the other phases, which can still meet
    // objects queued for destruction.
    RunPhase(FramePhase::EndOfFrame);
}

// Quit is tested before each frame: a request made during a frame lets it finish, and one made
// beforehand means no frame runs.
void Engine::Run(int maxFrames) {
    for (int frame = 0; (maxFrames <= 0 || frame < maxFrames) && !QuitRequested(); ++frame) Frame();
}

} // namespace engine
