/*
 * Switches two lamp objects whenever the traffic system announces a new phase, listening only
 * between OnEnable and OnDisable.
 */
#include "track/TrafficLight.h"

#include "engine/scene/GameObject.h"

namespace lanebound {

void TrafficLight::OnEnable() {
    _system = TrafficSystem::Instance();
    if (_system) _handle = _system->OnTrafficLightChange.Subscribe([this](TrafficSystem::State s) { OnTrafficSystemChange(s); });
}

void TrafficLight::OnDisable() {
    // The callback holds this, so it must go before the light does; a system destroyed earlier is
    // not touched.
    if (_system && !_system->IsDestroyed()) _system->OnTrafficLightChange.Unsubscribe(&_handle);
    _system = nullptr;
}

void TrafficLight::OnTrafficSystemChange(TrafficSystem::State state) {
    // None leaves both lamps as they are.
    if (state == TrafficSystem::State::None) return;
    const bool green = state == TrafficSystem::State::Green;
    if (redLight) redLight->SetActive(!green);
    if (greenLight) greenLight->SetActive(green);
}

} // namespace lanebound
