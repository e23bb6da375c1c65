// The headless render backend: draws nothing and counts what it was asked to draw, so tests can
// check what reached the renderer.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"

#include <cstddef>

namespace engine {

class NullRenderBackend : public RenderBackend {
public:
    struct Counts {
        int frames = 0;        // BeginFrame / EndFrame pairs
        int cameraDraws = 0;   // DrawCamera calls, all frames
        std::size_t renderers = 0;  // active renderers in the last frame
        std::size_t particleSystems = 0;
        std::size_t particles = 0;  // live particles in the last frame
        std::size_t lights = 0;
        std::size_t uiItems = 0;
        int lastScreenWidth = 0;
        int lastScreenHeight = 0;
    };

    void BeginFrame(const RenderFrame& frame) override {
        _inFrame = true;
        _counts.lastScreenWidth = frame.screenWidth;
        _counts.lastScreenHeight = frame.screenHeight;
        _counts.renderers = frame.renderers ? frame.renderers->size() : 0;
        _counts.particleSystems = frame.particleSystems ? frame.particleSystems->size() : 0;
        _counts.lights = frame.lights ? frame.lights->size() : 0;
        _counts.particles = 0;
        if (frame.particleSystems) {
            for (const ParticleSystem* system : *frame.particleSystems) _counts.particles += system->Particles().size();
        }
    }
    void DrawCamera(const Camera&, const RenderFrame&) override { ++_counts.cameraDraws; }
    void DrawUI(const RenderFrame& frame) override { _counts.uiItems = frame.ui ? frame.ui->size() : 0; }
    void EndFrame() override {
        if (_inFrame) ++_counts.frames;
        _inFrame = false;
    }

    const Counts& GetCounts() const { return _counts; }

private:
    Counts _counts;
    bool _inFrame = false;
};

} // namespace engine
