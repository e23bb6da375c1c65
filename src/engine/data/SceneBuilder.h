// Builds game objects from parsed scene data: one builder per scene file or template instance.
// Every message names the file and the object path; what is broken is skipped. References are
// resolved once the whole scope is built, so Awake (which waits for the world build) sees them.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;
class ComponentRegistry;
class GameObject;
class Scene;
class TemplateLibrary;
class Transform;
class World;
struct ComponentType;
struct FieldInfo;

class SceneBuilder {
public:
    // A scene's absolute paths start at one of its root objects ("Track/Pieces/A"); a template's
    // start below its root ("Pieces/A"; "." is the root itself).
    enum class Scope { Scene, Template };
    // A template being instantiated: its look-up key and its name as written.
    using ChainLink = std::pair<std::string, std::string>;

    // file names the data in messages; chain lists the templates already being built (cycle check).
    SceneBuilder(World& world, Scene& scene, TemplateLibrary& templates, ComponentRegistry& registry,
                 std::string file, Scope scope, std::vector<ChainLink> chain = {});
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Queues a top-level node to be built under parent. The node must outlive Finish.
    void Add(const nlohmann::json& node, Transform* parent);
    // Keeps every top-level object inactive until Finish, for a build spread over several frames.
    void HoldRoots() { _holdRoots = true; }
    // Builds queued objects until at least maxObjects were made in this call (0: all of them).
    // True when nothing is left. Call inside a world build (World::BeginBuild / EndBuild).
    bool Step(std::size_t maxObjects = 0);
    // Resolves the scope's references and lets held roots take their own active flag. Once, after
    // Step returned true, inside the same world build as the last Step.
    void Finish();

    const std::vector<GameObject*>& Roots() const { return _roots; }
    std::size_t BuiltCount() const { return _built; }
    // How many objects the node will make, template instances counted in full.
    std::size_t CountObjects(const nlohmann::json& node) const;

private:
    struct Work {
        const nlohmann::json* node;
        Transform* parent;
        std::string parentPath;
        bool topLevel;
    };
    struct PendingRef {
        Component* component;
        const FieldInfo* field;
        const nlohmann::json* value;
        GameObject* origin;
        std::string where;
    };
    class Resolver;

    void BuildNode(const Work& work);
    GameObject* BuildInstance(const nlohmann::json& node, Transform* parent, const std::string& path);
    void ApplySettings(GameObject& object, const nlohmann::json& node, const std::string& path);
    void AddComponents(GameObject& object, const nlohmann::json& list, const std::string& path);
    void ApplyFields(Component& component, const ComponentType& type, const nlohmann::json& fields,
                     GameObject& origin, const std::string& path);
    void ApplyField(Component& component, const FieldInfo& field, const nlohmann::json& value,
                    GameObject& origin, const std::string& where);
    void ApplyOverrides(GameObject& root, const nlohmann::json& list, const std::string& path);
    void QueueChildren(const nlohmann::json& node, Transform& parent, const std::string& path);
    std::size_t CountObjects(const nlohmann::json& node, std::vector<std::string>& chain) const;

    // The object a path names: relative ("./A", "../B", ".") from origin, else by the scope's rule.
    GameObject* FindPath(std::string_view path, GameObject* origin) const;
    // The object a path below start names ("." or "" is start); never climbs above a scope root.
    GameObject* Walk(GameObject* start, std::string_view path) const;
    Component* FindComponent(GameObject& object, std::string_view typeName) const;
    bool IsA(std::string_view typeName, std::string_view wanted, int depth = 0) const;
    bool IsRoot(const GameObject* object) const;

    void Error(const std::string& path, const std::string& what) const;
    void Warning(const std::string& path, const std::string& what) const;

    World& _world;
    Scene& _scene;
    TemplateLibrary& _templates;
    ComponentRegistry& _registry;
    std::string _file;
    Scope _scope;
    std::vector<ChainLink> _chain;
    bool _holdRoots = false;
    std::deque<Work> _queue;
    std::vector<GameObject*> _roots;
    std::vector<std::pair<GameObject*, bool>> _held; // top-level object, its own active flag
    std::vector<PendingRef> _pending;
    std::size_t _built = 0;
};

} // namespace engine
