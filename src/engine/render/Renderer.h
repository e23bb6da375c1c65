// Draws a mesh with a material. The mesh is a description: a primitive shape of a size (box,
// wedge, cylinder, sphere, capsule, plane, quad) or a named model the backend loads. Renderers
// share their material until one asks for its own copy through GetMaterial().
#pragma once

#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

class Material;

enum class PrimitiveKind { None, Box, Wedge, Cylinder, Sphere, Capsule, Plane, Quad, Model };

struct MeshDescription {
    PrimitiveKind kind = PrimitiveKind::Box;
    // Full extent along x, y, z in local units (a plane or quad uses x and z, or x and y).
    glm::vec3 size{1.0f};
    // Offset of the mesh centre from the object's origin, in local units.
    glm::vec3 center{0.0f};
    // For PrimitiveKind::Model: the model's resource name.
    std::string model;
};

class Renderer : public Component {
public:
    MeshDescription mesh;
    bool castShadows = true;
    bool receiveShadows = true;
    // Scene data names the shared material; it is looked up in the render system's library.
    std::string materialName;

    // The material other renderers may share; assigning drops this renderer's own copy.
    const std::shared_ptr<Material>& SharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one on first use ("<name> (Instance)").
    Material& GetMaterial();
    // The material the renderer draws with: its own copy if it has one, else the shared one.
    Material* DrawMaterial() const;
    bool HasOwnMaterial() const { return _ownMaterial != nullptr; }

    // The world-space box around the mesh (the transform's rotation and scale applied).
    Bounds WorldBounds() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> _sharedMaterial;
    std::shared_ptr<Material> _ownMaterial;
};

} // namespace engine
