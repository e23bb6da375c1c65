#include "track/TrafficSystem.h"

#include "engine/core/Time.h"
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

void TrafficSystem::SetState(State next) {
    if (next == state) return;
    const float now = engine::Time::GameTime();
    time = next == State::Red ? now + redTime : next == State::Green ? now + greenTime : now;
    OnTrafficLightChange.Invoke(next);
    state = next;
}

void TrafficSystem::Update() {
    if (!isActive || engine::Time::GameTime() <= time) return;
    SetState(state == State::Red ? State::Green : State::Red);
}

} // namespace lanebound
