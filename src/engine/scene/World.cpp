#include "engine/scene/World.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
} // namespace

World::World() : _serial(NextSerial()) {
    _activeScene = &CreateScene("Main");
    auto persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    _persistent = persistent.get();
    _scenes.push_back(std::move(persistent));
    LiveWorlds().push_back(this);
}

World::~World() {
    // Objects go first (their OnDisable / OnDestroy may still talk to services), then services.
    for (auto& [ptr, object] : _objects) {
        if (!object->_destroyed) MarkDestroyed(*object);
    }
    FlushDestroyed();
    _services.clear();
    while (!_serviceOrder.empty()) _serviceOrder.pop_back();
    std::erase(LiveWorlds(), this);
}

World* World::Current() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

std::size_t World::NextServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void World::MissingService(const char* name) {
    std::fprintf(stderr, "[error] engine service missing: %s\n", name);
    std::abort();
}

Scene& World::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name)));
    return *_scenes.back();
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : _scenes) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    if (&scene == _persistent) return;
    for (GameObject* o : scene.RootObjects()) Destroy(*o);
    for (GameObject* o : scene._objects) o->_scene = nullptr;
    if (_activeScene == &scene) _activeScene = nullptr;
    std::erase_if(_scenes, [&](const auto& s) { return s.get() == &scene; });
    if (!_activeScene) _activeScene = _scenes.front().get() == _persistent ? _scenes.back().get() : _scenes.front().get();
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object.transform().Root()->gameObject();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->_scene) std::erase(o->_scene->_objects, o);
        o->_scene = _persistent;
        _persistent->_objects.push_back(o);
        for (Transform* child : o->transform().Children()) stack.push_back(&child->gameObject());
    }
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : ActiveScene();
    return CreateGameObjectIn(scene, std::move(name), parent);
}

GameObject& World::CreateGameObjectIn(Scene& scene, std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, &scene, std::move(name));
    GameObject& ref = *object;
    _objects.emplace(&ref, std::move(object));
    scene._objects.push_back(&ref);
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

void World::Destroy(GameObject& object) {
    if (object._destroyed) return;
    MarkDestroyed(object);
}

void World::MarkDestroyed(GameObject& object) {
    object._destroyed = true;
    _destroyQueue.push_back(&object);
    for (auto& c : object._components) {
        c->StopAllRoutines();
        c->_destroyed = true;
    }
    for (Transform* child : object.transform().Children()) {
        if (!child->gameObject()._destroyed) MarkDestroyed(child->gameObject());
    }
}

void World::Destroy(Component& component) {
    if (component._destroyed) return;
    component.StopAllRoutines();
    component._destroyed = true;
    _componentDestroyQueue.push_back(&component);
}

void World::EndBuild() {
    if (_buildDepth == 0 || --_buildDepth > 0) return;
    // Everything built together wakes now, in build order.
    std::vector<Component*> pending;
    pending.swap(_pendingAwake);
    for (Component* c : pending) {
        if (!c->_destroyed && !c->_awoken && c->gameObject().ActiveInHierarchy()) Awaken(*c);
    }
}

void World::Register(Component& component) {
    component._creation = ++_componentsAdded;
    ++_hierarchyVersion;
    _components.push_back(&component);
    FileForUpdates(component);
    if (!component.gameObject().ActiveInHierarchy()) return; // wakes on first activation
    if (_buildDepth > 0) {
        _pendingAwake.push_back(&component);
    } else {
        Awaken(component);
    }
}

void World::Awaken(Component& c) {
    c._awoken = true;
    c.Awake();
    _pendingStart.push_back(&c);
    if (!c._destroyed && c._enabled && c.gameObject().ActiveInHierarchy() && !c._onEnableCalled) {
        c._onEnableCalled = true;
        RefilePhases(c);
        c.OnEnable();
    }
}

void World::ComponentActivated(Component& c) {
    if (c._destroyed) return;
    if (!c._awoken) {
        if (_buildDepth > 0) {
            if (std::find(_pendingAwake.begin(), _pendingAwake.end(), &c) == _pendingAwake.end())
                _pendingAwake.push_back(&c);
        } else {
            Awaken(c);
        }
        return;
    }
    // One waiting for its Start may start now.
    if (c._enabled && !c._started) _waitingMayStart = true;
    if (c._enabled && !c._onEnableCalled) {
        c._onEnableCalled = true;
        RefilePhases(c);
        c.OnEnable();
    }
}

void World::ComponentDeactivated(Component& c) {
    if (!c._onEnableCalled) return;
    c._onEnableCalled = false;
    RefilePhases(c);
    c.OnDisable();
}

// Update order, ties in creation order.
bool World::PhaseOrder(const Component* a, const Component* b) {
    return a->_updateOrder != b->_updateOrder ? a->_updateOrder < b->_updateOrder : a->_creation < b->_creation;
}

void World::UpdateOrderChanged() {
    _waitingOrderStale = true;
    _updateListStale = true;
    _updaters.stale = true;
    _lateUpdaters.stale = true;
}

void World::RefilePhases(Component& c) {
    const bool live = c._started && c._onEnableCalled && !c._destroyed;
    if (live && c._hasUpdate && !c._inUpdaters) Insert(_updaters, c);
    if (!live && c._inUpdaters) Remove(_updaters, c);
    if (live && c._hasLateUpdate && !c._inLateUpdaters) Insert(_lateUpdaters, c);
    if (!live && c._inLateUpdaters) Remove(_lateUpdaters, c);
    c._inUpdaters = live && c._hasUpdate;
    c._inLateUpdaters = live && c._hasLateUpdate;
}

void World::Insert(PhaseList& list, Component& c) {
    // A stale list is sorted again before its next walk, so the end is as good as any place.
    const auto at = list.stale ? list.items.end() : std::upper_bound(list.items.begin(), list.items.end(), &c, PhaseOrder);
    const auto index = static_cast<std::size_t>(at - list.items.begin());
    list.items.insert(at, &c);
    // One that lands later in the order than the entry being called is called this phase, as it
    // would have been had it never been off; the walk itself goes on where it was.
    if (list.walking && index < list.next) ++list.next;
}

void World::Remove(PhaseList& list, Component& c) {
    auto at = list.stale ? std::find(list.items.begin(), list.items.end(), &c)
                         : std::lower_bound(list.items.begin(), list.items.end(), &c, PhaseOrder);
    if (at == list.items.end() || *at != &c) at = std::find(list.items.begin(), list.items.end(), &c);
    if (at == list.items.end()) return;
    const auto index = static_cast<std::size_t>(at - list.items.begin());
    list.items.erase(at);
    if (list.walking && index < list.next) --list.next;
}

template <typename Call>
void World::WalkPhase(PhaseList& list, bool Component::*has, bool Component::*filed, Call call) {
    if (list.stale) {
        std::stable_sort(list.items.begin(), list.items.end(), PhaseOrder);
        list.stale = false;
    }
    list.walking = true;
    // `next` follows the insertions and removals the calls make (see Insert and Remove).
    bool leaving = false;
    for (list.next = 0; list.next < list.items.size();) {
        Component* c = list.items[list.next++];
        if (c->_destroyed) continue;
        call(*c);
        // Reached the base hook: the class has none of its own, so it leaves the list for good.
        // It stays in place until the walk ends (it can never be filed again), so the first walk
        // over a freshly loaded scene drops its thousands in one pass, not one search each.
        if (!(c->*has) && c->*filed) {
            c->*filed = false;
            leaving = true;
        }
    }
    list.walking = false;
    if (leaving) std::erase_if(list.items, [filed](const Component* c) { return !(c->*filed); });
}

void World::FileForUpdates(Component& c) {
    // Appending keeps the list sorted in the common case; anything else re-sorts before the next walk.
    if (!_updateListStale && (_updateList.empty() || _updateList.back()->_updateOrder <= c._updateOrder)) {
        _updateList.push_back(&c);
    } else {
        _updateListStale = true;
    }
}

void World::RoutinesStarted(Component& c) {
    if (std::find(_withRoutines.begin(), _withRoutines.end(), &c) == _withRoutines.end()) _withRoutines.push_back(&c);
}

GameObject* World::FindGameObject(std::string_view name) const {
    for (const auto& scene : _scenes) {
        for (GameObject* o : scene->_objects) {
            if (!o->_destroyed && o->ActiveInHierarchy() && o->Name() == name) return o;
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& scene : _scenes) {
        for (GameObject* o : scene->_objects) {
            if (!o->_destroyed && o->ActiveInHierarchy() && o->Tag() == tag) return o;
        }
    }
    return nullptr;
}

namespace {
bool RunsEarlier(const Component* a, const Component* b) { return a->UpdateOrder() < b->UpdateOrder(); }
} // namespace

template <typename Fn>
void World::ForEachLive(Fn&& fn) {
    // Re-sorted only outside a walk, so a nested walk (a broadcast from an Update) never moves
    // entries under the outer one.
    if (_updateListStale && _walkDepth == 0) {
        _updateList = _components;
        std::stable_sort(_updateList.begin(), _updateList.end(), RunsEarlier);
        _updateListStale = false;
    }
    ++_walkDepth;
    // Components added during the walk are not visited until the next frame.
    const std::size_t count = _updateList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _updateList[i];
        if (!c || c->_destroyed || !c->_started || !c->_enabled || !c->gameObject().ActiveInHierarchy()) continue;
        fn(*c);
    }
    --_walkDepth;
}

void World::RunStarts() {
    // Nothing new, and none of the waiting ones (disabled, or on objects a pool keeps off) was
    // switched on since the last look: they all still wait, in the order they wait in.
    if (_pendingStart.size() == _waitingToStart && !_waitingMayStart) return;
    std::vector<Component*> pending;
    pending.swap(_pendingStart);
    if (_waitingOrderStale) {
        std::stable_sort(pending.begin(), pending.end(), RunsEarlier);
    } else {
        // The waiting ones lead, already in order: sorting the newcomers and merging them in
        // gives the same order as sorting the whole list.
        const auto firstNew = pending.begin() + static_cast<std::ptrdiff_t>(_waitingToStart);
        std::stable_sort(firstNew, pending.end(), RunsEarlier);
        std::inplace_merge(pending.begin(), firstNew, pending.end(), RunsEarlier);
    }
    // A Start below that switches on one already passed makes the next frame look again.
    _waitingMayStart = false;
    _waitingOrderStale = false;
    std::vector<Component*> waiting;
    for (Component* c : pending) {
        if (c->_destroyed || c->_started) continue;
        // A disabled component starts when it is first enabled.
        if (!c->_enabled || !c->gameObject().ActiveInHierarchy()) {
            waiting.push_back(c);
            continue;
        }
        c->_started = true;
        RefilePhases(*c);
        c->Start();
    }
    _pendingStart.insert(_pendingStart.begin(), waiting.begin(), waiting.end());
    _waitingToStart = waiting.size();
}

void World::RunUpdates() {
    WalkPhase(_updaters, &Component::_hasUpdate, &Component::_inUpdaters, [](Component& c) { c.Update(); });
}

void World::RunRoutines() {
    std::vector<Component*> owners = _withRoutines;
    for (Component* c : owners) {
        if (!c->_destroyed) c->TickRoutines();
    }
    std::erase_if(_withRoutines, [](Component* c) { return c->_destroyed || c->_routines.empty(); });
}

void World::RunLateUpdates() {
    WalkPhase(_lateUpdaters, &Component::_hasLateUpdate, &Component::_inLateUpdaters, [](Component& c) { c.LateUpdate(); });
}

void World::BroadcastFocus(bool hasFocus) {
    ForEachLive([&](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void World::BroadcastPause(bool paused) {
    ForEachLive([&](Component& c) { c.OnApplicationPause(paused); });
}

void World::BroadcastQuit() {
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

void World::FlushDestroyed() {
    // Hooks may destroy more, so loop until the queues stay empty.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        ++_hierarchyVersion;
        std::vector<Component*> components;
        components.swap(_componentDestroyQueue);
        for (Component* c : components) {
            if (c->_onEnableCalled) {
                c->_onEnableCalled = false;
                RefilePhases(*c);
                c->OnDisable();
            }
            if (c->_awoken) {
                c->_awoken = false; // OnDestroy runs once even if its object goes too
                c->OnDestroy();
            }
        }
        std::vector<GameObject*> objects;
        objects.swap(_destroyQueue);
        for (GameObject* o : objects) {
            for (auto& c : o->_components) {
                if (c->_onEnableCalled) {
                    c->_onEnableCalled = false;
                    RefilePhases(*c);
                    c->OnDisable();
                }
                if (c->_awoken) {
                    c->_awoken = false;
                    c->OnDestroy();
                }
            }
        }
        // Unfile everything about to be freed in one pass per list.
        for (Component* c : components) c->_releasing = true;
        for (GameObject* o : objects) {
            for (auto& c : o->_components) c->_releasing = true;
        }
        auto releasing = [](Component* c) { return c && c->_releasing; };
        const auto waitingEnd = _pendingStart.begin() + static_cast<std::ptrdiff_t>(_waitingToStart);
        _waitingToStart -= static_cast<std::size_t>(std::count_if(_pendingStart.begin(), waitingEnd, releasing));
        std::erase_if(_pendingStart, releasing);
        std::erase_if(_pendingAwake, releasing);
        std::erase_if(_withRoutines, releasing);
        std::erase_if(_components, releasing);
        std::erase_if(_updateList, releasing);
        std::erase_if(_updaters.items, releasing);
        std::erase_if(_lateUpdaters.items, releasing);
        for (Component* c : components) {
            GameObject& owner = c->gameObject();
            std::erase_if(owner._components, [c](const auto& p) { return p.get() == c; });
        }
        // Children are unhooked before parents are freed.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            GameObject* o = *it;
            if (o->transform().Parent() && !o->transform().Parent()->gameObject()._destroyed)
                o->transform().SetParent(nullptr, false);
        }
        for (auto& scene : _scenes) {
            std::erase_if(scene->_objects, [](GameObject* o) { return o->_destroyed; });
        }
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) _objects.erase(*it);
    }
}

std::size_t World::ComponentCount() const {
    return static_cast<std::size_t>(std::count_if(_components.begin(), _components.end(),
                                                  [](Component* c) { return c && !c->_destroyed; }));
}

} // namespace engine
