// One road lane of the menu scenery: a fixed pool of cars released every 15-18 s while the menu
// is shown, each following the car ahead and queueing at the stop line on a green light.
#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace lanebound {

class TrafficCar;

class CarSpawner : public engine::Component {
public:
    // Makes one car under the spawner (the car template).
    using Factory = std::function<engine::GameObject&(engine::Transform& parent)>;

    void Awake() override;
    void Update() override;

    // Starts / ends the traffic of this road lane; ending removes every car, last spawned first.
    virtual void StartSpawn();
    virtual void EndSpawn();
    bool IsSpawning() const { return isActive; }
    // Releases the first car of the pool; with every car on the road the tick is lost.
    void Spawn();
    void Despawn(engine::Transform& car);
    void Clear();
    void SetCurCar(TrafficCar& car);
    int DistanceAdded() const { return distanceAdded; }
    void SetDistanceAdded(int value) { distanceAdded = value < 0 ? 0 : value; }

    engine::Transform* endPoint = nullptr;
    engine::Transform* waitPoint = nullptr;
    Factory carPrefab;
    float delay = 3.0f;
    float duation = 15.0f;
    int maxAmount = 5;
    std::vector<engine::Transform*> activeCars;
    std::vector<engine::Transform*> inactiveCars;
    bool hasPreLoaded = false;
    bool isActive = false;
    TrafficCar* curCar = nullptr;
    float time = 0.0f;

private:
    int distanceAdded = 0;
};

} // namespace lanebound
