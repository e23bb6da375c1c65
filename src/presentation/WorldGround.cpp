/*
 * Lays a square grid of ground tiles once in Awake, then slides the whole grid after the main
 * camera in LateUpdate.
 */
#include "presentation/WorldGround.h"

#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace lanebound {

void WorldGround::Awake() {
    if (tileSize <= 0.0f) return;
    auto* render = world().FindService<engine::RenderSystem>();
    // Rounded up so the grid covers at least `reach`: 1500 / 150 gives 10 tiles each way, 21 by 21
    // with the middle one.
    const int tiles = static_cast<int>(std::ceil(reach / tileSize));
    for (int x = -tiles; x <= tiles; ++x) {
        for (int z = -tiles; z <= tiles; ++z) {
            engine::GameObject& tile = world().CreateGameObject("Tile", &transform());
            tile.transform().SetLocalPosition({static_cast<float>(x) * tileSize, 0.0f, static_cast<float>(z) * tileSize});
            auto& renderer = tile.AddComponent<engine::Renderer>();
            renderer.mesh.kind = engine::PrimitiveKind::Box;
            renderer.mesh.size = {tileSize, 1.0f, tileSize};
            renderer.mesh.center = {0.0f, -0.5f, 0.0f};
            renderer.castShadows = false;
            renderer.materialName = material;
            if (render) renderer.SetSharedMaterial(render->Materials().Get(material));
        }
    }
}

void WorldGround::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || tileSize <= 0.0f) return;
    const glm::vec3 eye = camera->transform().Position();
    // Rounds to the nearest tile: 220 goes to 150, 230 to 300. Whole steps put the tile corners
    // back on the same world positions, so per-vertex fog does not crawl as the camera moves.
    const auto snap = [this](float v) { return std::round(v / tileSize) * tileSize; };
    const glm::vec3 at{snap(eye.x), height, snap(eye.z)};
    if (transform().Position() != at) transform().SetPosition(at);
}

} // namespace lanebound
