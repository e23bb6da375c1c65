#include "track/OnlyOneTheme.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace lanebound {

void OnlyOneTheme::Awake() {
    MakeMaterialCopies();
    // The glow's settings go to the copy the renderers draw with.
    if (auto copy = GetRuntimeMaterial(glowGold)) {
        copy->SetColor("_MainColor", glowGoldColor);
        copy->SetFloat("_Falloff", glowGoldFalloff);
    }
    engine::RenderSettings::Current().fogColor = fogColor;
    ApplyShaderStates();
    if (engine::Camera* camera = engine::Camera::Main()) camera->backgroundColor = fogGradientBottom;
}

// The application comes back from the background: shader globals may have been lost.
void OnlyOneTheme::OnApplicationPause(bool paused) {
    if (!paused) ApplyShaderStates();
}

void OnlyOneTheme::MakeMaterialCopies() {
    auto* render = world().FindService<engine::RenderSystem>();
    if (!render) return;
    for (const std::string& name : perRendererMaterials) {
        // As renderers do, a name is the library's material of that name, made on first mention;
        // each renderer gets a fresh copy of it, so it needs no shared one.
        _perRendererMaterialSet.insert(render->Materials().Get(name).get());
    }
    if (glowGold && !_materialCopies.count(glowGold.get())) _materialCopies.emplace(glowGold.get(), glowGold->Clone(glowGold->Name()));
}

std::shared_ptr<engine::Material> OnlyOneTheme::GetRuntimeMaterial(const std::shared_ptr<engine::Material>& m) const {
    if (!m) return nullptr;
    if (_perRendererMaterialSet.count(m.get())) return m->Clone("clone_" + m->Name());
    auto it = _materialCopies.find(m.get());
    return it == _materialCopies.end() ? nullptr : it->second;
}

void OnlyOneTheme::NotifyInitMaterials(const std::vector<engine::Renderer*>& renderers) {
    auto* render = world().FindService<engine::RenderSystem>();
    for (engine::Renderer* renderer : renderers) {
        std::shared_ptr<engine::Material> material = renderer->SharedMaterial();
        // An inactive renderer has not looked its material up yet (it keeps what it is given now).
        if (!material && render && !renderer->materialName.empty()) material = render->Materials().Get(renderer->materialName);
        if (auto runtime = GetRuntimeMaterial(material)) renderer->SetSharedMaterial(std::move(runtime));
    }
}

void OnlyOneTheme::ChangeCoinMat(float rate) {
    auto* render = world().FindService<engine::RenderSystem>();
    if (render) render->Materials().Get(coin)->SetFloat("_Factor", rate);
    if (auto copy = GetRuntimeMaterial(glowGold)) copy->SetColor("_MainColor", glowGoldColor * rate);
}

void OnlyOneTheme::ApplyShaderStates() const {
    engine::Shader::SetGlobalColor("_SkyGradientTopColor", fogGradientTop);
    engine::Shader::SetGlobalColor("_SkyGradientBottomColor", fogGradientBottom);
    engine::Shader::SetGlobalColor("_FogSilhouetteColor", fogSilhouetteColor);
    engine::Shader::SetGlobalFloat("_SkyGradientOffset", fogGradientOffset);
}

} // namespace lanebound
