// Field names scene data uses for the render components.
#include "engine/render/RenderTypes.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/DataFields.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Ties the field names of scene data to the members of the camera, renderer, particle system and
// light. RegisterRenderTypes runs one TypeBuilder chain per component on the registry it is given.
// Members that need no special reading are bound by pointer through Field. Colours, the cull
// distances and the values inside a renderer's mesh go through Custom readers, which fill the
// component from the JSON value and return false with an error text when it does not fit.
bool ReadPrimitive(const nlohmann::json& j, PrimitiveKind& out, std::string& error) {
    // Names match exactly, so "Box" is accepted and "box" is not; an enumerator's integer value
    // works too. A rejected value leaves out unchanged.
    return data_fields::ReadEnum(j, out,
                                 {{"None", PrimitiveKind::None},
                                  {"Box", PrimitiveKind::Box},
                                  {"Wedge", PrimitiveKind::Wedge},
                                  {"Cylinder", PrimitiveKind::Cylinder},
                                  {"Sphere", PrimitiveKind::Sphere},
                                  {"Capsule", PrimitiveKind::Capsule},
                                  {"Plane", PrimitiveKind::Plane},
                                  {"Quad", PrimitiveKind::Quad},
                                  {"Model", PrimitiveKind::Model}},
                                 error);
}
} // namespace

void RegisterRenderTypes(ComponentRegistry& registry) {
    using data_detail::ReadValue;
    using data_fields::ReadColor;

    // A short layerCullDistances list sets only the first entries. They are written one by one, so
    // a non-number fails after those before it have changed, whereas ReadColor assigns only a
    // complete colour.
    TypeBuilder<Camera>(registry, "Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Custom("backgroundColor", [](Camera& c, const nlohmann::json& j, std::string& e) { return ReadColor(j, c.backgroundColor, e); })
        .Custom("layerCullDistances",
                [](Camera& c, const nlohmann::json& j, std::string& e) { return data_fields::ReadFloats(j, c.layerCullDistances, e); });

    // "material" fills in a name only; no Material is looked up here.
    TypeBuilder<Renderer>(registry, "Renderer")
        .Field("material", &Renderer::materialName)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows)
        .Custom("primitive", [](Renderer& r, const nlohmann::json& j, std::string& e) { return ReadPrimitive(j, r.mesh.kind, e); })
        .Custom("size", [](Renderer& r, const nlohmann::json& j, std::string& e) { return ReadValue(j, r.mesh.size, e); })
        .Custom("center", [](Renderer& r, const nlohmann::json& j, std::string& e) { return ReadValue(j, r.mesh.center, e); })
        .Custom("model", [](Renderer& r, const nlohmann::json& j, std::string& e) {
            // A failed read returns before the kind is touched.
            if (!ReadValue(j, r.mesh.model, e)) return false;
            // Naming a model also selects the Model kind, so "primitive" can be left out. If both
            // are given, the reader that runs last decides the kind.
            r.mesh.kind = PrimitiveKind::Model;
            return true;
        });

    // playOnAwake is read in Awake, so it has to be filled in before that call to have an effect.
    TypeBuilder<ParticleSystem>(registry, "ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Custom("startColor", [](ParticleSystem& p, const nlohmann::json& j, std::string& e) { return ReadColor(j, p.startColor, e); });

    // Three colour channels leave alpha at 1, and array channels are not clamped, so values above
    // 1 are kept.
    TypeBuilder<Light>(registry, "Light")
        .Field("intensity", &Light::intensity)
        .Field("castShadows", &Light::castShadows)
        .Custom("color", [](Light& l, const nlohmann::json& j, std::string& e) { return ReadColor(j, l.color, e); });
}

} // namespace engine
