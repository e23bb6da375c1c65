#include "track/TrafficSystem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"

namespace lanebound {

TrafficSystem* TrafficSystem::Instance() {
    static engine::InstanceCache<TrafficSystem> cache;
    if (TrafficSystem* found = cache.Get()) return found;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    TrafficSystem& made = world->CreateGameObject("TrafficSystem").AddComponent<TrafficSystem>();
    cache.Set(&made);
    return &made;
}

} // namespace lanebound
