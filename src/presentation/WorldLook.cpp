// Loading the look, filing its materials and applying environment palettes.
#include "presentation/WorldLook.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/resources/ResourceLibrary.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace lanebound {

// Reads the catalogue, then files every look as a material: the shared ones under their own names,
// the environment ones under a name made from material and environment number. Dress builds the
// same names to find them.
WorldLook::WorldLook(engine::World& world) : _world(world) {
    auto* resources = world.FindService<engine::ResourceLibrary>();
    const std::optional<std::string> text = resources ? resources->LoadText(RESOURCE) : std::nullopt;
    std::string error;
    if (!text) {
        engine::Log::Warning(std::string("look: \"") + RESOURCE + "\" not found; the world draws in plain white");
    } else if (!LookCatalogue::Parse(*text, _catalogue, error)) {
        engine::Log::Error(std::string("look: \"") + RESOURCE + "\": " + error);
    }
    for (const auto& [name, look] : _catalogue.Materials()) File(name, look);
    for (int env = 0; env < _catalogue.EnvironmentCount(); ++env) {
        for (const auto& [name, look] : _catalogue.Environment(env)->materials) {
            File(LookCatalogue::EnvironmentMaterialName(name, env), look);
        }
    }
}

// One look per world, kept as a service. The first call builds it, so the first Dress in a world
// also loads the catalogue.
WorldLook& WorldLook::Of(engine::World& world) {
    if (auto* look = world.FindService<WorldLook>()) return *look;
    return world.AddService<WorldLook>(world);
}

void WorldLook::File(const std::string& name, const MaterialLook& look) {
    // Filled in place: renderers that already share the library's material pick up the colour.
    const std::shared_ptr<engine::Material> material = Material(name);
    material->SetShaderName(look.shader);
    material->SetColor(look.color);
    // An explicit queue wins; otherwise alpha decides: 0.5 goes to the transparent queue, 1.0 to
    // the geometry queue.
    material->SetRenderQueue(look.queue ? *look.queue
                             : look.color.a < 1.0f ? engine::Material::QUEUE_TRANSPARENT
                                                   : engine::Material::QUEUE_GEOMETRY);
}

// Comes from the render system's library when there is one. Without it, `_own` keeps one material
// per name, so renderers asking for the same name still share it.
std::shared_ptr<engine::Material> WorldLook::Material(std::string_view name) {
    if (auto* render = _world.FindService<engine::RenderSystem>()) return render->Materials().Get(name);
    auto it = _own.find(name);
    if (it == _own.end()) it = _own.emplace(std::string(name), std::make_shared<engine::Material>(std::string(name))).first;
    return it->second;
}

void WorldLook::Dress(engine::Renderer& renderer, std::string_view object, int environment) {
    WorldLook& look = Of(renderer.gameObject().world());
    std::string material(object);
    // A name the catalogue does not know as an object leaves the mesh alone and is itself taken as
    // the material name.
    if (const ObjectLook* kind = look._catalogue.Object(object)) {
        renderer.mesh.kind = kind->kind;
        renderer.mesh.model = kind->model;
        material = kind->material;
    }
    // Applied after the object lookup, so it is the object's own material that gets the
    // environment's variant.
    if (environment >= 0) material = LookCatalogue::EnvironmentMaterialName(material, environment);
    renderer.materialName = material;
    renderer.SetSharedMaterial(look.Material(material));
}

void WorldLook::ApplyOptions(bool highContrast, bool colorBlind) {
    if (highContrast == _highContrast && colorBlind == _colorBlind) return;
    _highContrast = highContrast;
    _colorBlind = colorBlind;
    for (const auto& [name, look] : _catalogue.Materials()) {
        // Materials that neither option can change are left as they were filed.
        if (!look.obstacle && !look.colorBlind) continue;
        // Starts from the catalogue's look, not from the one now shown, so switching an option off
        // refiles the plain shader and colour, and repeated changes never pile up suffixes.
        MaterialLook shown = look;
        if (highContrast && look.obstacle) shown.shader += ".Outlined";
        if (colorBlind && look.colorBlind) shown.color = *look.colorBlind;
        File(name, shown);
    }
}

// Blends two palettes into the global shader values, the current render settings and the main
// camera: t = 0 shows `from`, 1 shows `to`. If either palette does not exist, all of these stay as
// they are.
void WorldLook::ApplyEnvironment(int from, int to, float t) const {
    const EnvironmentPalette* a = _catalogue.Environment(from);
    const EnvironmentPalette* b = _catalogue.Environment(to);
    if (!a || !b) return;
    // std::lerp would carry on past the ends: fog starts of 100 and 200 at t = 1.2 would give 220
    // instead of 200.
    t = std::clamp(t, 0.0f, 1.0f);
    const auto mix = [t](const engine::Color& x, const engine::Color& y) { return engine::Color::Lerp(x, y, t); };
    const auto mixf = [t](float x, float y) { return std::lerp(x, y, t); };
    engine::Shader::SetGlobalColor("_SkyGradientTopColor", mix(a->skyTop, b->skyTop));
    engine::Shader::SetGlobalColor("_SkyGradientBottomColor", mix(a->skyBottom, b->skyBottom));
    engine::Shader::SetGlobalColor("_FogSilhouetteColor", mix(a->silhouette, b->silhouette));
    engine::Shader::SetGlobalFloat("_SkyGradientOffset", mixf(a->skyOffset, b->skyOffset));
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.fog = true;
    settings.fogMode = engine::FogMode::Linear;
    settings.fogColor = mix(a->fogColor, b->fogColor);
    settings.fogStartDistance = mixf(a->fogStart, b->fogStart);
    settings.fogEndDistance = mixf(a->fogEnd, b->fogEnd);
    settings.ambientLight = mix(a->ambient, b->ambient);
    if (engine::Camera* camera = engine::Camera::Main()) camera->backgroundColor = mix(a->skyBottom, b->skyBottom);
}

} // namespace lanebound
