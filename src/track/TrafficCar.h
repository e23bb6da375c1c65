// One car of the menu road: drives along its root's local z, follows the car ahead, brakes to
// queue at the stop line on a green light and speeds up again on red.
#pragma once

#include "track/TrafficSystem.h"

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace lanebound {

class CarSpawner;

class TrafficCar : public engine::Component {
public:
    enum class State { Idle = 0, Moving = 1, Slowingdown = 2, Speedingup = 3 };

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void OnSpawn(CarSpawner& spawner);
    void OnDeSpawn();
    void SetState(State next);
    void OnTrafficLightChange(TrafficSystem::State light);

    bool isActive = false;
    State state = State::Idle;
    float acceleration = 5.0f;
    float maxSpeed = 20.0f;
    engine::Transform* curTrans = nullptr;
    glm::vec3 waitPoint{0.0f};
    glm::vec3 endPoint{0.0f};
    engine::Transform* train = nullptr;
    float curSpeed = 0.0f;
    float curMaxSpeed = 0.0f;
    float curAcceleration = 0.0f;
    CarSpawner* cs = nullptr;
    bool willCheck = false;
    TrafficCar* preCar = nullptr;
    TrafficCar* nextCar = nullptr;
    float DistanceAdded = 0.0f;

private:
    engine::EventHandle _lightHandle = 0;
    TrafficSystem* _system = nullptr;
};

} // namespace lanebound
