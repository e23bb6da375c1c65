/*
 * Builds a character out of primitive parts hung on named joints. A model change, or a direct call
 * to Apply, loads a look, and only once that has succeeded are the old parts cleared and the
 * joints placed and dressed again. The theme's palette, with the overrides laid on top, decides
 * the colours, and equal colours share a material. Closed-eye parts gather under one object that
 * stays hidden until something else shows it.
 */
#include "presentation/CharacterCustomization.h"

#include "player/CharacterModel.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/resources/ResourceLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdio>

namespace lanebound {

namespace {
constexpr const char* HEAD = "Head";
constexpr const char* HELMET_ROOT = "HelmetRoot";
constexpr const char* TORSO = "Torso";
constexpr const char* FLYPACK_ROOT = "FlypackRoot";
constexpr const char* CLOSED_EYES_TAG = "closedEyes";
} // namespace

// The runner's template brings its joints; a bare figure (the menu avatar) gets them here.
void CharacterCustomization::Awake() {
    if (transform().Find("Body")) return;
    const int layer = gameObject().Layer();
    auto joint = [this, layer](const char* name, engine::Transform* parent) {
        engine::GameObject& made = world().CreateGameObject(name, parent);
        made.SetLayer(layer);
        return &made.transform();
    };
    // These names must match those in CharacterLook::BoneNames, because Apply finds each joint by
    // name and passes over one it can't find.
    engine::Transform* body = joint("Body", &transform());
    joint("Hips", body);
    engine::Transform* torso = joint("Torso", body);
    engine::Transform* head = joint(HEAD, torso);
    joint(HELMET_ROOT, head)->gameObject().SetActive(false);
    joint("ArmLeft", torso);
    joint("ArmRight", torso);
    // The inner call runs first, so the leg exists before the shoe is hung under it and the shoe
    // follows the leg.
    joint("ShoeLeft", joint("LegLeft", body));
    joint("ShoeRight", joint("LegRight", body));
}

void CharacterCustomization::Start() {
    _model = gameObject().GetComponent<CharacterModel>();
    if (!_model) return;
    _changeHandle = _model->OnChangeCharacterModel.Subscribe([this](const std::string& name, int theme) { Apply(name, theme); });
    // A model chosen before this Start has already sent its event, so its look is put on here. An
    // empty name means none is chosen yet.
    if (!_model->ModelName().empty()) Apply(_model->ModelName(), _model->Theme());
}

void CharacterCustomization::OnDestroy() {
    if (_model) _model->OnChangeCharacterModel.Unsubscribe(&_changeHandle);
}

bool CharacterCustomization::Load(const std::string& modelName, CharacterLook& look) const {
    auto* resources = world().FindService<engine::ResourceLibrary>();
    const std::string path = FOLDER + modelName;
    const std::optional<std::string> text = resources ? resources->LoadText(path) : std::nullopt;
    std::string error;
    // A look that can't be loaded is logged as a warning and a malformed one as an error. Both
    // return false, which sends Apply to the fallback.
    if (!text) {
        engine::Log::Warning("character look \"" + path + "\" not found");
        return false;
    }
    if (!CharacterLook::Parse(*text, look, error)) {
        engine::Log::Error("character look \"" + path + "\": " + error);
        return false;
    }
    return true;
}

engine::Transform* CharacterCustomization::Bone(const std::string& name) {
    engine::Transform* body = transform().Find("Body");
    if (!body) return nullptr;
    // The search runs from Body downwards, so Body itself is answered directly.
    return name == "Body" ? body : body->FindDeep(name);
}

std::shared_ptr<engine::Material> CharacterCustomization::MaterialFor(const engine::Color& color) {
    // The key rounds to three decimals, so channels of 0.5001 and 0.5004 both become "0.500" and
    // share the material of whichever came first.
    char key[40];
    std::snprintf(key, sizeof key, "%.3f %.3f %.3f %.3f", color.r, color.g, color.b, color.a);
    auto found = _materials.find(key);
    if (found != _materials.end()) return found->second;
    auto material = std::make_shared<engine::Material>(std::string("Character ") + key);
    material->SetColor(color);
    if (color.a < 1.0f) material->SetRenderQueue(engine::Material::QUEUE_TRANSPARENT);
    return _materials.emplace(key, std::move(material)).first->second;
}

void CharacterCustomization::ClearParts() {
    for (engine::GameObject* part : _parts) {
        // Switched off before it is destroyed, so the old look is out of sight whenever the
        // removal takes effect.
        part->SetActive(false);
        world().Destroy(*part);
    }
    _parts.clear();
    // This holder is not in the parts list, so it is removed separately. The reset to null makes
    // the next Apply create a new one when it needs it.
    if (_closedEyes) {
        _closedEyes->SetActive(false);
        world().Destroy(*_closedEyes);
        _closedEyes = nullptr;
    }
}

bool CharacterCustomization::Apply(const std::string& modelName, int theme) {
    CharacterLook look;
    std::string worn = modelName;
    if (!Load(modelName, look)) {
        // The fallback is not tried when it is empty or is the very look that just failed.
        if (fallbackModel.empty() || fallbackModel == modelName || !Load(fallbackModel, look)) return false;
        engine::Log::Warning("character look \"" + modelName + "\": wearing \"" + fallbackModel + "\" instead");
        worn = fallbackModel;
        // The theme number belonged to the look that failed, so the fallback is worn in its
        // default colours.
        theme = 0;
    }
    // Clearing waits until a look has been read, since an earlier return must leave the figure
    // dressed.
    ClearParts();
    _materials.clear();
    auto palette = look.PaletteFor(theme);
    // Laid on last, so an override wins over both the look's palette and the theme's.
    for (const auto& [entry, colour] : paletteOverrides) palette[entry] = colour;
    for (const std::string& name : CharacterLook::BoneNames()) {
        engine::Transform* bone = Bone(name);
        if (!bone) continue;
        // Only the first position seen is stored. If a joint rests at height 6 and one look moves
        // it to 6.8, the next look without a position puts it back at 6, not 6.8.
        const auto rest = _restPositions.try_emplace(name, bone->LocalPosition()).first->second;
        const auto found = look.bones.find(name);
        bone->SetLocalPosition(found != look.bones.end() && found->second.position ? *found->second.position : rest);
        const int layer = bone->gameObject().Layer();
        for (const CharacterLook::Part& part : look.PartsFor(name, theme)) {
            engine::Transform* parent = bone;
            if (part.tag == CLOSED_EYES_TAG) {
                // Made at the first tagged part and shared by the later ones, so one switch shows
                // or hides them all.
                if (!_closedEyes) {
                    _closedEyes = &world().CreateGameObject(CLOSED_EYES, bone);
                    _closedEyes->SetLayer(layer);
                }
                parent = &_closedEyes->transform();
            }
            engine::GameObject& made = world().CreateGameObject("Look", parent);
            made.SetLayer(layer);
            made.transform().SetLocalPosition(part.center);
            // The look gives angles in degrees and the quaternion needs radians: 45 becomes about
            // 0.785.
            made.transform().SetLocalRotation(glm::quat(glm::radians(part.rotation)));
            auto& renderer = made.AddComponent<engine::Renderer>();
            renderer.mesh.kind = part.kind;
            renderer.mesh.size = part.size;
            renderer.castShadows = false;
            renderer.SetSharedMaterial(MaterialFor(CharacterLook::ColorOf(part, palette)));
            _parts.push_back(&made);
        }
        if (name == TORSO) {
            // A figure without this root is left as it is, as with the joints built in Awake,
            // which include none.
            if (engine::Transform* flypack = bone->Find(FLYPACK_ROOT)) flypack->SetLocalPosition(look.flypackPosition);
        }
        if (name == HEAD) {
            if (engine::Transform* helmet = bone->Find(HELMET_ROOT)) {
                helmet->SetLocalPosition(look.helmetPosition);
                helmet->SetLocalScale(glm::vec3(look.helmetScale));
            }
        }
    }
    // Hidden only after all parts are hung, so a new look starts with its eyes open.
    if (_closedEyes) _closedEyes->SetActive(false);
    // Records the look really worn, which is the fallback's name when the requested one failed.
    _worn = worn;
    _wornTheme = theme;
    return true;
}

} // namespace lanebound
