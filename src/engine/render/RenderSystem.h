// The render service: registries of the active cameras, renderers, particle systems and lights
// (kept by their OnEnable / OnDisable), the shared material library, and the Render phase of the
// frame, which advances particles and hands the frame to the backend. Without a backend
// (headless runs) nothing is drawn but particles still advance.
#pragma once

#include "engine/app/FramePhase.h"
#include "engine/render/ActiveList.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/World.h"

#include <memory>
#include <vector>

namespace engine {

class Engine;

class RenderSystem : public WorldService, public FrameListener {
public:
    // Registers for FramePhase::Render; a new render system clears the global shader values and
    // the render settings, so every engine starts from the same state.
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    // Takes the backend that draws from now on (nullptr: draw nothing).
    void SetBackend(std::unique_ptr<RenderBackend> backend) { _backend = std::move(backend); }
    RenderBackend* Backend() const { return _backend.get(); }
    // Hands the backend back to the caller; nothing is drawn until it is set again.
    std::unique_ptr<RenderBackend> TakeBackend() { return std::move(_backend); }

    MaterialLibrary& Materials() { return _materials; }

    // The first enabled camera tagged "MainCamera", in enabling order; nullptr when none.
    Camera* MainCamera() const;
    // Enabled cameras in increasing depth (ties in enabling order).
    std::vector<Camera*> Cameras() const;
    const std::vector<Renderer*>& Renderers() const { return _renderers.Items(); }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles.Items(); }
    const std::vector<Light*>& Lights() const { return _lights.Items(); }

    // The widget kit's draw list for this frame (written in the UI phase, drawn in Render).
    void SetUIDrawList(std::vector<UIDrawItem> items) { _ui = std::move(items); }
    const std::vector<UIDrawItem>& UIDrawList() const { return _ui; }

    // Components call these from OnEnable / OnDisable.
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Renderer& renderer) { _renderers.Add(renderer); }
    void Unregister(Renderer& renderer) { _renderers.Remove(renderer); }
    void Register(ParticleSystem& system) { _particles.Add(system); }
    void Unregister(ParticleSystem& system) { _particles.Remove(system); }
    void Register(Light& light) { _lights.Add(light); }
    void Unregister(Light& light) { _lights.Remove(light); }

    // Frames handed to a backend so far.
    int FramesDrawn() const { return _framesDrawn; }

    void OnFramePhase(FramePhase phase) override;

private:
    void AdvanceParticles();
    void Draw();

    Engine& _engine;
    std::unique_ptr<RenderBackend> _backend;
    MaterialLibrary _materials;
    // Cameras keep enabling order (the main camera is the first tagged one), so they are a plain list.
    std::vector<Camera*> _cameras;
    ActiveList<Renderer> _renderers;
    ActiveList<ParticleSystem> _particles;
    ActiveList<Light> _lights;
    std::vector<UIDrawItem> _ui;
    int _framesDrawn = 0;
};

} // namespace engine
