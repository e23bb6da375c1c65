/*
 * Stands a dressed figure before the main camera and remembers one shared figure per world. Of
 * returns the remembered figure or has Make build it from the template, while a direct call to
 * Make leaves the caller to keep the pointer. Show stores the look, point and height; Place turns
 * them into a transform, again on each LateUpdate, so the figure follows the camera.
 */
#include "presentation/MenuAvatar.h"

#include "presentation/AvatarAnimations.h"
#include "presentation/CharacterCustomization.h"

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace lanebound {

namespace {
// The character screen's figure, kept by the world it was made in (the screens' own figures are
// never taken for it).
struct Shared {
    engine::WeakRef<MenuAvatar> avatar;
    // Compared with the current world's serial in Find, so a figure made in an earlier world is
    // not handed out.
    std::uint64_t serial = 0;
};
Shared& TheShared() {
    static Shared shared;
    return shared;
}
} // namespace

MenuAvatar* MenuAvatar::Find() {
    const engine::World* world = engine::World::Current();
    const Shared& shared = TheShared();
    return world && shared.serial == world->Serial() ? shared.avatar.Get() : nullptr;
}

MenuAvatar* MenuAvatar::Make(engine::World& world) {
    static bool warned = false;
    engine::GameObject* made = world.Get<engine::SceneLoader>().Instantiate(TEMPLATE);
    MenuAvatar* avatar = made ? made->GetComponent<MenuAvatar>() : nullptr;
    if (!avatar) {
        // A template without the component would otherwise leave its stray object in the world.
        if (made) world.Destroy(*made);
        if (!warned) engine::Log::Warning(std::string("menu avatar: \"") + TEMPLATE + "\" makes no MenuAvatar; the screens show none");
        warned = true;
        return nullptr;
    }
    made->SetActive(false);
    return avatar;
}

MenuAvatar* MenuAvatar::Of(engine::World& world) {
    if (MenuAvatar* avatar = Find()) return avatar;
    MenuAvatar* avatar = Make(world);
    // A failure is not remembered, so the next call tries the template again.
    if (avatar) TheShared() = {engine::WeakRef<MenuAvatar>(avatar), world.Serial()};
    return avatar;
}

void MenuAvatar::Show(const std::string& modelName, int theme, glm::vec2 viewportPoint, float height) {
    _point = viewportPoint;
    _height = height;
    // Read before SetActive, which would make it true every time and keep the idles from
    // restarting.
    const bool wasShown = Shown();
    gameObject().SetActive(true);
    engine::Transform* model = transform().Find("Model");
    auto* dressing = model ? model->gameObject().GetComponent<CharacterCustomization>() : nullptr;
    auto* idles = model ? model->gameObject().GetComponent<AvatarAnimations>() : nullptr;
    // The theme starts at -1, so a first Show with theme 0 counts as a change.
    const bool changed = modelName != _model || theme != _theme;
    if (changed && dressing) dressing->Apply(modelName, theme);
    _model = modelName;
    _theme = theme;
    if ((changed || !wasShown) && idles) idles->StartIdleAnimations();
    Place();
}

void MenuAvatar::Hide() {
    if (engine::Transform* model = transform().Find("Model")) {
        if (auto* idles = model->gameObject().GetComponent<AvatarAnimations>()) idles->StopIdleAnimations();
    }
    gameObject().SetActive(false);
}

bool MenuAvatar::Shown() const { return gameObject().ActiveSelf(); }

void MenuAvatar::LateUpdate() { Place(); }

void MenuAvatar::Place() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Transform& view = camera->transform();
    // The height the view covers at that distance. With a 60 degree field of view and distance 40
    // it is about 46.2; a height of 0.25 then asks for 11.5 units, and a figure of 13 gets a scale
    // of about 0.89.
    const float visibleHeight = 2.0f * distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float scale = _height * visibleHeight / figureHeight;
    transform().SetPosition(camera->ViewportToWorldPoint({_point.x, _point.y, distance}));
    transform().SetRotation(view.Rotation() * glm::angleAxis(glm::radians(180.0f + turn), glm::vec3(0.0f, 1.0f, 0.0f)));
    transform().SetLocalScale(glm::vec3(scale));
}

} // namespace lanebound
