#include "track/OnlyOneTheme.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

namespace lanebound {

void OnlyOneTheme::Awake() {
    if (glowGold) {
        glowGold->SetColor("_MainColor", glowGoldColor);
        glowGold->SetFloat("_Falloff", glowGoldFalloff);
    }
    engine::RenderSettings::Current().fogColor = fogColor;
    ApplyShaderStates();
    if (engine::Camera* camera = engine::Camera::Main()) camera->backgroundColor = fogGradientBottom;
}

// The application comes back from the background: shader globals may have been lost.
void OnlyOneTheme::OnApplicationPause(bool paused) {
    if (!paused) ApplyShaderStates();
}

void OnlyOneTheme::ApplyShaderStates() const {
    engine::Shader::SetGlobalColor("_SkyGradientTopColor", fogGradientTop);
    engine::Shader::SetGlobalColor("_SkyGradientBottomColor", fogGradientBottom);
    engine::Shader::SetGlobalColor("_FogSilhouetteColor", fogSilhouetteColor);
    engine::Shader::SetGlobalFloat("_SkyGradientOffset", fogGradientOffset);
}

} // namespace lanebound
