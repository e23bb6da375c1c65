// A perspective camera on a game object: it looks along its transform's forward (+z) axis with
// +y up. Screen points are in pixels with the origin at the bottom-left corner and y up; their z
// is the depth in world units in front of the camera. The aspect ratio follows the Screen.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>

namespace engine {

class Material;

class Camera : public Component {
public:
    static constexpr int LAYER_COUNT = 32;
    // The tag that marks the main camera.
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
    // Cameras draw in increasing depth order; the UI draws after all of them.
    float depth = 0.0f;
    // Bit i set: objects on layer i are drawn.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // Per layer: renderers farther than this are not drawn; 0 means the far plane.
    std::array<float, LAYER_COUNT> layerCullDistances{};
    // When set, the finished camera image is drawn through this full-screen tint material (its
    // "_TintValue" float blends towards white); the white flash uses it.
    std::shared_ptr<Material> overlayMaterial;

    // The first enabled camera tagged "MainCamera" in the running world, or nullptr.
    static Camera* Main();

    // Width over height of the screen the camera draws to.
    float Aspect() const;
    // Pixel size of that screen.
    glm::vec2 PixelSize() const;

    void SetLayerCullDistances(const std::array<float, LAYER_COUNT>& distances) { layerCullDistances = distances; }
    // The distance beyond which a renderer on the layer is culled (the far plane when unset).
    float CullDistanceFor(int layer) const;
    // Whether a point on the layer is within the camera's culling mask and cull distance.
    bool IsWithinCullDistance(int layer, const glm::vec3& worldPoint) const;

    // Camera placement as matrices: world to camera space (+z forward), and the projection.
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // Screen pixels (z = depth in front of the camera) to a world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // World point to screen pixels; z is the depth in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Viewport point (0..1 across the screen, z = depth) to a world point.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The ray from the near plane through the screen pixel.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
