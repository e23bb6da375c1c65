// The world's look for the whole scene: fog colour, sky gradient and silhouette colours and the
// gold glow material, applied at set-up and again whenever the application resumes.
#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {
class Material;
}

namespace lanebound {

class OnlyOneTheme : public engine::Component {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    // Sets the global sky and silhouette shader values.
    void ApplyShaderStates() const;

    engine::Color fogColor = engine::Color::Grey();
    engine::Color fogGradientTop = engine::Color::White();
    engine::Color fogGradientBottom = engine::Color::Grey();
    engine::Color fogSilhouetteColor = engine::Color::Grey();
    float fogGradientOffset = 0.0f;
    std::shared_ptr<engine::Material> glowGold;
    engine::Color glowGoldColor = engine::Color::White();
    float glowGoldFalloff = 1.0f;
};

} // namespace lanebound
