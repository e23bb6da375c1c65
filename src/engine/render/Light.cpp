// Light direction and registration.
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// Takes the direction from the object's transform and keeps the light in the render system's list
// while it is enabled, doing nothing when the world has no such service.
glm::vec3 Light::Direction() const { return transform().Forward(); }

void Light::OnEnable() {
    if (auto* system = world().FindService<RenderSystem>()) system->Register(*this);
}

void Light::OnDisable() {
    if (auto* system = world().FindService<RenderSystem>()) system->Unregister(*this);
}

} // namespace engine
