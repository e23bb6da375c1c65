// Scene-data registration of the render components (Camera, Renderer, ParticleSystem, Light).
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterRenderTypes(ComponentRegistry& registry);

} // namespace engine
