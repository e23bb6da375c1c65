#include "track/TrafficSystem.h"

#include "platform/SceneSingleton.h"

namespace lanebound {

TrafficSystem* TrafficSystem::Instance() {
    static engine::InstanceCache<TrafficSystem> cache;
    return FindOrCreateSingleton(cache, "TrafficSystem", false);
}

} // namespace lanebound
