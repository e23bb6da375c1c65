// Renderer materials, bounds and registration with the render system.
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {

// The renderer draws with the new shared material at once, so a reference taken earlier from
// GetMaterial must not be used after this call.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _sharedMaterial = std::move(material);
    _ownMaterial.reset();
}

Material& Renderer::GetMaterial() {
    if (!_ownMaterial) {
        // With nothing assigned, a default material becomes the shared one first, so there is
        // always something to clone.
        if (!_sharedMaterial) _sharedMaterial = std::make_shared<Material>();
        _ownMaterial = _sharedMaterial->Clone(_sharedMaterial->Name() + " (Instance)");
    }
    return *_ownMaterial;
}

Material* Renderer::DrawMaterial() const { return _ownMaterial ? _ownMaterial.get() : _sharedMaterial.get(); }

Bounds Renderer::WorldBounds() const {
    const glm::mat4& m = transform().LocalToWorld();
    const glm::vec3 half = mesh.size * 0.5f;
    // The box of a rotated box: each world axis gathers the absolute contributions of the local axes.
    glm::vec3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 column(m[axis]);
        // Without the absolute value, rotated axes would cancel out. A 4 x 2 x 2 box turned 90
        // degrees about z gives columns (0,1,0), (-1,0,0), (0,0,1) and half extents (1,2,1), so a
        // 2 x 4 x 2 box.
        extent += glm::abs(column) * half[axis];
    }
    const glm::vec3 centre = glm::vec3(m * glm::vec4(mesh.center, 1.0f));
    return Bounds{centre, extent * 2.0f};
}

void Renderer::Awake() {
    // A material assigned before Awake wins over the name from scene data.
    if (!_sharedMaterial && !materialName.empty()) {
        if (auto* system = world().FindService<RenderSystem>()) _sharedMaterial = system->Materials().Get(materialName);
    }
}

void Renderer::OnEnable() {
    if (auto* system = world().FindService<RenderSystem>()) system->Register(*this);
}

void Renderer::OnDisable() {
    if (auto* system = world().FindService<RenderSystem>()) system->Unregister(*this);
}

} // namespace engine
