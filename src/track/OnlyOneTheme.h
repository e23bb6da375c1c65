// The world's look for the whole scene: fog colour, sky gradient and silhouette colours and the
// gold glow material, applied at set-up and again whenever the application resumes; and the
// run-time copies of materials that world renderers (under an InitMaterials marker) draw with.
#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace lanebound {

class OnlyOneTheme : public engine::Component {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    // Sets the global sky and silhouette shader values.
    void ApplyShaderStates() const;

    // Gives each renderer its run-time material: a copy of its own ("clone_<name>") for the
    // per-renderer materials, the scene's shared copy for the gold glow; other materials stay.
    void NotifyInitMaterials(const std::vector<engine::Renderer*>& renderers);
    // The run-time material for m: a fresh copy for a per-renderer material, else the shared copy,
    // or nullptr when m has none.
    std::shared_ptr<engine::Material> GetRuntimeMaterial(const std::shared_ptr<engine::Material>& m) const;
    // The coin material's "_Factor" = rate, and the gold glow's "_MainColor" = glowGoldColor x rate.
    void ChangeCoinMat(float rate);

    engine::Color fogColor = engine::Color::Grey();
    engine::Color fogGradientTop = engine::Color::White();
    engine::Color fogGradientBottom = engine::Color::Grey();
    engine::Color fogSilhouetteColor = engine::Color::Grey();
    float fogGradientOffset = 0.0f;
    std::shared_ptr<engine::Material> glowGold;
    engine::Color glowGoldColor = engine::Color::White();
    float glowGoldFalloff = 1.0f;
    // Names of the materials of which every marked renderer gets a copy of its own.
    std::vector<std::string> perRendererMaterials;
    // Name of the coin material.
    std::string coin = "Coin";

private:
    void MakeMaterialCopies();

    // The per-renderer materials, and the one shared run-time copy of each other copied material.
    std::unordered_set<const engine::Material*> _perRendererMaterialSet;
    std::unordered_map<const engine::Material*, std::shared_ptr<engine::Material>> _materialCopies;
};

} // namespace lanebound
