// The live object world: loaded scenes, every game object and component, the lifecycle calls of
// each frame phase and the end-of-frame destruction. Engine services (physics, input, audio, ...)
// hang off the world so components reach them through world().Get<T>().
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// An engine service owned by the world (physics world, input, audio system, ...).
class WorldService {
public:
    virtual ~WorldService() = default;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the frame loop is running (the most recently created one that is still alive).
    static World* Current();
    // Changes whenever a world is created, so caches of scene look-ups can tell they are stale.
    std::uint64_t Serial() const { return _serial; }
    // Counts every component ever added to this world, so a look-up that found nothing stays
    // answered until something new is added.
    std::uint64_t ComponentsAdded() const { return _componentsAdded; }
    // Changes whenever a component is added, anything is destroyed or an object is re-parented,
    // so what a component found above it in the hierarchy can be kept until then.
    std::uint64_t HierarchyVersion() const { return _hierarchyVersion; }
    void NoteHierarchyChange() { ++_hierarchyVersion; }

    // Scenes. The first scene created is the active one new objects go to by default.
    Scene& CreateScene(std::string name);
    Scene* FindScene(std::string_view name) const;
    Scene& ActiveScene() { return *_activeScene; }
    void SetActiveScene(Scene& scene) { _activeScene = &scene; }
    Scene& PersistentScene() { return *_persistent; }
    // Destroys every object of the scene (at the end of the frame) and forgets the scene.
    void UnloadScene(Scene& scene);
    // Moves a root object (and its descendants) to the persistent scene.
    void DontDestroyOnLoad(GameObject& object);

    // Creates an active object in the active scene (or under the parent, in the parent's scene).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject& CreateGameObjectIn(Scene& scene, std::string name, Transform* parent = nullptr);
    // Queues the object, its descendants and their components for destruction at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // While a build is open, Awake/OnEnable of new components wait until the outermost build ends,
    // so components built together can find each other (scene loading, template instantiation).
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();

    // Scene-wide look-ups over live components of active objects (inactive ones when asked).
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : _components) {
            if (!c || c->_destroyed) continue;
            if (!includeInactive && !c->gameObject().ActiveInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : _components) {
            if (!c || c->_destroyed) continue;
            if (!includeInactive && !c->gameObject().ActiveInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    GameObject* FindGameObject(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;

    // Frame phases, called by the frame loop in this order. Starts, updates and late updates
    // (and the notifications below) go through components in update order, ties in creation order.
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunLateUpdates();
    void FlushDestroyed();

    // Application notifications, broadcast to every live component of active objects.
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    // Game code asks the application to end (a quit button); the engine stops after this frame.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Services.
    template <typename T, typename... Args>
    T& AddService(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        const std::size_t slot = ServiceSlot<T>();
        if (_services.size() <= slot) _services.resize(slot + 1, nullptr);
        _services[slot] = &ref;
        _serviceOrder.push_back(std::move(service));
        return ref;
    }
    template <typename T>
    T* FindService() const {
        const std::size_t slot = ServiceSlot<T>();
        return slot < _services.size() ? static_cast<T*>(_services[slot]) : nullptr;
    }
    template <typename T>
    T& Get() const {
        T* service = FindService<T>();
        if (!service) MissingService(typeid(T).name());
        return *service;
    }

    std::size_t ObjectCount() const { return _objects.size(); }
    std::size_t ComponentCount() const;

private:
    friend class GameObject;
    friend class Component;

    [[noreturn]] static void MissingService(const char* name);
    // Each service type's place in _services, numbered once per process on its first use: a look-up
    // on every frame is an index, not a hash of the type's name.
    static std::size_t NextServiceSlot();
    template <typename T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }
    void Register(Component& component);
    void Awaken(Component& component);
    void ComponentActivated(Component& component);
    void ComponentDeactivated(Component& component);
    void RoutinesStarted(Component& component);
    void UpdateOrderChanged();
    void FileForUpdates(Component& component);
    // Components that have their own hook for a phase and are started, enabled and active, in
    // update order; kept as they change, so a phase costs nothing for the rest.
    struct PhaseList {
        std::vector<Component*> items;
        std::size_t next = 0; // while walking: the entry to call after the one being called
        bool walking = false;
        bool stale = false; // an update order changed: re-sorted before the next walk
    };
    // Onto or off the phase lists, as the component's state now says.
    void RefilePhases(Component& component);
    static bool PhaseOrder(const Component* a, const Component* b);
    static void Insert(PhaseList& list, Component& component);
    static void Remove(PhaseList& list, Component& component);
    template <typename Call>
    void WalkPhase(PhaseList& list, bool Component::*has, bool Component::*filed, Call call);
    void MarkDestroyed(GameObject& object);
    template <typename Fn>
    void ForEachLive(Fn&& fn);

    std::uint64_t _serial;
    bool _quitRequested = false;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene* _persistent = nullptr;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;          // every live component, creation order
    std::vector<Component*> _updateList;          // the same, in update order once not stale
    bool _updateListStale = false;
    PhaseList _updaters, _lateUpdaters;
    std::uint64_t _componentsAdded = 0;
    std::uint64_t _hierarchyVersion = 0;
    int _walkDepth = 0;                           // ForEachLive walks in progress
    std::vector<Component*> _pendingAwake;        // built while a build was open
    std::vector<Component*> _pendingStart;        // awake, not started yet
    std::size_t _waitingToStart = 0;              // its first entries: found not ready, in update order
    bool _waitingMayStart = false;                // one of those was switched on since
    bool _waitingOrderStale = false;              // an update order changed since
    std::vector<Component*> _withRoutines;        // components that have routines
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    int _buildDepth = 0;
    // Services are torn down in the reverse order of installation, so later ones may use earlier ones.
    std::vector<WorldService*> _services; // by ServiceSlot
    std::vector<std::unique_ptr<WorldService>> _serviceOrder;
};

} // namespace engine
