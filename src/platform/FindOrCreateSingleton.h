// The "find it in the scene, or make it" look-up behind the Instance properties of services that
// create themselves on first use (the SDK listener, the free-reward service, the traffic system).
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"

#include <string>

namespace lanebound {

// The cached component, or a new one on a new object `objectName` (kept across scene loads when
// `persistent`); nullptr only when no world is running.
template <typename T>
T* FindOrCreateSingleton(engine::InstanceCache<T>& cache, const std::string& objectName, bool persistent) {
    if (T* found = cache.Get()) return found;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    engine::GameObject& object = world->CreateGameObject(objectName);
    if (persistent) world->DontDestroyOnLoad(object);
    T& made = object.AddComponent<T>();
    cache.Set(&made);
    return &made;
}

} // namespace lanebound
