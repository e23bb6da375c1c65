/*
 * Runs a timer that flips between Red and Green and tells its subscribers about each change.
 */
#include "track/TrafficSystem.h"

#include "platform/FindOrCreateSingleton.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

TrafficSystem* TrafficSystem::Instance() {
    static engine::InstanceCache<TrafficSystem> cache;
    return FindOrCreateSingleton(cache, "TrafficSystem", false);
}

void TrafficSystem::SetState(State next) {
    if (next == state) return;
    const float now = engine::Time::GameTime();
    // time is the game time at which the phase ends: Red entered at 12 ends at 42.
    time = next == State::Red ? now + redTime : next == State::Green ? now + greenTime : now;
    // Listeners should use the argument, because state still holds the old phase during the call.
    OnTrafficLightChange.Invoke(next);
    state = next;
}

void TrafficSystem::Update() {
    if (!isActive || engine::Time::GameTime() <= time) return;
    // The initial None also leads to Red.
    SetState(state == State::Red ? State::Green : State::Red);
}

} // namespace lanebound
