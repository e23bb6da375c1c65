// Camera projections between screen pixels, the viewport and the world.
#include "engine/render/Camera.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

// Finds the main camera through the current world's RenderSystem, with which cameras register
// while enabled, and converts points between world, viewport and screen. Screen conversions divide
// or multiply by the pixel size and leave the frustum arithmetic to the viewport methods, which
// work from the field of view, the aspect ratio and the transform's position and rotation. Depth
// passes through as z in world units.
Camera* Camera::Main() {
    World* world = World::Current();
    RenderSystem* system = world ? world->FindService<RenderSystem>() : nullptr;
    return system ? system->MainCamera() : nullptr;
}

glm::vec2 Camera::PixelSize() const { return Screen::SizeIn(world()); }

float Camera::Aspect() const {
    const glm::vec2 size = PixelSize();
    return size.x / size.y;
}

float Camera::CullDistanceFor(int layer) const {
    // Layers outside 0..31 have no entry in the array, so they fall back to the far plane.
    if (layer < 0 || layer >= LAYER_COUNT) return farClipPlane;
    const float d = layerCullDistances[static_cast<std::size_t>(layer)];
    return d > 0.0f ? d : farClipPlane;
}

bool Camera::IsWithinCullDistance(int layer, const glm::vec3& worldPoint) const {
    // The range check comes first because shifting by a negative or too large layer is undefined.
    // Such layers count as not visible here.
    if (layer < 0 || layer >= LAYER_COUNT || !(cullingMask & (1u << layer))) return false;
    // Measured as straight-line distance from the camera, not depth, so turning the camera does
    // not change the answer.
    return glm::distance(transform().Position(), worldPoint) <= CullDistanceFor(layer);
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    // Scale never distorts the view: only position and rotation place the camera.
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), transform().Position()) * glm::mat4_cast(transform().Rotation());
    return glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Left-handed to match the +z forward view space, with clip depth running from -1 to 1.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // Worked directly from the frustum rather than through an inverted matrix, so points at
    // small depths stay exact.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * viewport.z;
    const float halfWidth = halfHeight * Aspect();
    // Maps 0..1 to -1..1 across the frustum slice at this depth. With a 60 degree field of view
    // and z = 10, halfHeight is about 5.77, so viewport y = 1 lies 5.77 above the axis and y = 0.5
    // lies on it.
    const glm::vec3 local((viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z);
    return transform().Position() + transform().Rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::inverse(transform().Rotation()) * (world - transform().Position());
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point in the camera plane has no projection; keep it at the centre rather than divide by 0.
    if (std::abs(local.z) < 1e-6f) return {0.5f, 0.5f, local.z};
    // Behind the camera local.z is negative, and so are both half sizes, which mirrors x and y
    // about the centre. Callers must check the sign of z before using the position.
    const float halfHeight = tanHalf * local.z;
    const float halfWidth = halfHeight * Aspect();
    return {local.x / halfWidth * 0.5f + 0.5f, local.y / halfHeight * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 size = PixelSize();
    return ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z});
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec2 size = PixelSize();
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * size.x, v.y * size.y, v.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // Two points under the same pixel, one unit of depth apart, give the direction. Off-centre
    // they are more than one unit apart, hence the normalize.
    const glm::vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    const glm::vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

void Camera::OnEnable() {
    // Without a RenderSystem in the world, registration is skipped and the camera is not picked up
    // later by this code.
    if (auto* system = world().FindService<RenderSystem>()) system->Register(*this);
}

void Camera::OnDisable() {
    if (auto* system = world().FindService<RenderSystem>()) system->Unregister(*this);
}

} // namespace engine
