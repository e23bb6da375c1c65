// A loaded scene: a name and the objects it owns. Objects survive a scene's unloading only when
// moved to the world's persistent scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    // Root objects (those without a parent), in creation order.
    std::vector<GameObject*> RootObjects() const;
    const std::vector<GameObject*>& Objects() const { return _objects; }

private:
    friend class World;
    friend class GameObject;
    std::string _name;
    std::vector<GameObject*> _objects; // owned by the world
};

} // namespace engine
