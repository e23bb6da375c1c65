// The contract a drawing backend fills in. Each frame the render system calls, in order:
//   BeginFrame(frame)            once
//   DrawCamera(camera, frame)    for each enabled camera, in increasing depth
//   DrawUI(frame)                once, over every camera image
//   EndFrame()                   once; the platform presents the image afterwards
// Everything a frame holds is valid only during these calls.
#pragma once

#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UIDrawItem.h"

#include <vector>

namespace engine {

class Camera;
class Light;
class ParticleSystem;
class Renderer;

struct RenderFrame {
    int frameNumber = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    // Active components only, as the render system's registries hold them.
    const std::vector<Camera*>* cameras = nullptr; // sorted by depth
    const std::vector<Renderer*>* renderers = nullptr;
    const std::vector<ParticleSystem*>* particleSystems = nullptr;
    const std::vector<Light*>* lights = nullptr;
    const std::vector<UIDrawItem>* ui = nullptr; // back to front
    const PropertyBlock* shaderGlobals = nullptr;
    const RenderSettings* settings = nullptr;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void BeginFrame(const RenderFrame& frame) = 0;
    // Draws the renderers and particles the camera sees (culling mask, layer cull distances).
    virtual void DrawCamera(const Camera& camera, const RenderFrame& frame) = 0;
    virtual void DrawUI(const RenderFrame& frame) = 0;
    virtual void EndFrame() = 0;
};

} // namespace engine
