// The lamps of one traffic light, following the traffic system while enabled.
#pragma once

#include "track/TrafficSystem.h"

namespace engine {
class GameObject;
}

namespace lanebound {

class TrafficLight : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnTrafficSystemChange(TrafficSystem::State state);

    engine::GameObject* redLight = nullptr;
    engine::GameObject* greenLight = nullptr;

private:
    engine::EventHandle _handle = 0;
    TrafficSystem* _system = nullptr;
};

} // namespace lanebound
