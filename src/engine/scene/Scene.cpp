/*
 * Picks from a scene's objects, in list order, the parentless ones that are not marked destroyed.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* o : _objects) {
        if (!o->transform().Parent() && !o->IsDestroyed()) roots.push_back(o);
    }
    return roots;
}

} // namespace engine
