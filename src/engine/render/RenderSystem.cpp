// The Render phase: particles advance, then the backend draws the cameras and the UI.
#include "engine/render/RenderSystem.h"

#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"

#include <algorithm>

namespace engine {

RenderSystem::RenderSystem(Engine& engine) : _engine(engine) {
    Shader::ClearGlobals();
    RenderSettings::Reset();
    _engine.AddFrameListener(FramePhase::Render, this);
}

RenderSystem::~RenderSystem() { _engine.RemoveFrameListener(this); }

void RenderSystem::Register(Camera& camera) {
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void RenderSystem::Unregister(Camera& camera) { std::erase(_cameras, &camera); }

Camera* RenderSystem::MainCamera() const {
    for (Camera* camera : _cameras) {
        if (camera->gameObject().CompareTag(Camera::MAIN_CAMERA_TAG)) return camera;
    }
    return nullptr;
}

std::vector<Camera*> RenderSystem::Cameras() const {
    std::vector<Camera*> sorted = _cameras;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sorted;
}

void RenderSystem::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    AdvanceParticles();
    Draw();
}

void RenderSystem::AdvanceParticles() {
    // Copy: a system may be disabled by code reacting to the frame, which edits the registry.
    const std::vector<ParticleSystem*> systems = _particles.Items();
    for (ParticleSystem* system : systems) {
        system->Simulate(system->useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

namespace {
// Components destroyed this frame stay registered until the end of the frame; they are not drawn.
// The registry is handed over as it is unless something in it is going away.
template <typename T>
const std::vector<T*>& Live(const std::vector<T*>& all, std::vector<T*>& scratch) {
    if (std::none_of(all.begin(), all.end(), [](const T* c) { return c->IsDestroyed(); })) return all;
    scratch.clear();
    for (T* c : all) {
        if (!c->IsDestroyed()) scratch.push_back(c);
    }
    return scratch;
}
} // namespace

void RenderSystem::Draw() {
    if (!_backend) return;
    std::vector<Camera*> cameras = Cameras();
    std::erase_if(cameras, [](const Camera* c) { return c->IsDestroyed(); });
    std::vector<Renderer*> liveRenderers;
    std::vector<ParticleSystem*> liveParticles;
    std::vector<Light*> liveLights;
    RenderFrame frame;
    frame.frameNumber = Time::FrameCount();
    const Screen* screen = _engine.world().FindService<Screen>();
    frame.screenWidth = screen ? screen->Width() : Screen::DEFAULT_WIDTH;
    frame.screenHeight = screen ? screen->Height() : Screen::DEFAULT_HEIGHT;
    frame.cameras = &cameras;
    frame.renderers = &Live(_renderers.Items(), liveRenderers);
    frame.particleSystems = &Live(_particles.Items(), liveParticles);
    frame.lights = &Live(_lights.Items(), liveLights);
    frame.ui = &_ui;
    frame.shaderGlobals = &Shader::Globals();
    frame.settings = &RenderSettings::Current();

    _backend->BeginFrame(frame);
    for (const Camera* camera : cameras) _backend->DrawCamera(*camera, frame);
    _backend->DrawUI(frame);
    _backend->EndFrame();
    ++_framesDrawn;
}

} // namespace engine
