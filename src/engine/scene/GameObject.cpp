/*
 * Attaches components to an object and works out whether it is effectively active, telling the
 * world of each flip so that hooks run, then refreshing the children.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, Scene* scene, std::string name)
    : _world(&world), _scene(scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

Component& GameObject::AddComponent(std::unique_ptr<Component> component, std::string typeName) {
    Component& ref = *component;
    // Set before Attach, since registering may run Awake at once.
    ref._typeName = std::move(typeName);
    Attach(std::move(component));
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Owner and list are set first, as Register reads the owner.
    ref._gameObject = this;
    _components.push_back(std::move(component));
    _world->Register(ref);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool now = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    // Ends the walk down where nothing flips: a child switched off itself stays off whatever its
    // parent does.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    if (!_destroyed) {
        // Index loop: a hook may add components to this object.
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (c._destroyed) continue;
            if (now) {
                _world->ComponentActivated(c);
            } else {
                // OnDisable comes first, so a routine it starts is stopped too.
                _world->ComponentDeactivated(c);
                c.StopAllRoutines();
            }
        }
    }
    // Walks a copy, since hooks may reparent children.
    for (Transform* child : std::vector<Transform*>(_transform.Children()))
        child->gameObject().RefreshActiveInHierarchy();
}

} // namespace engine
