/*
 * Moves cars between two lists, waiting and on the road, and links each spawned car to the one
 * before it. Awake fills the pool, StartSpawn sets the first release time, and Update spawns and
 * draws the next; Despawn returns a car to the back of the pool, so cars take turns.
 */
#include "track/CarSpawner.h"

#include "track/TrafficCar.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace lanebound {

void CarSpawner::Awake() {
    if (hasPreLoaded || !carPrefab) return;
    hasPreLoaded = true;
    for (int i = 0; i < maxAmount; ++i) {
        engine::GameObject& car = carPrefab(transform());
        car.transform().SetParent(&transform(), false);
        car.transform().SetLocalPosition(glm::vec3(0.0f));
        car.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        car.transform().SetLocalScale(glm::vec3(1.0f));
        car.SetActive(false);
        car.SetName("car00" + std::to_string(i));
        inactiveCars.push_back(&car.transform());
    }
}

void CarSpawner::StartSpawn() {
    isActive = true;
    // With the default delay of 3 the first car comes 3 to 6 seconds after the start.
    time = engine::Time::GameTime() + engine::Random::Shared().Range(delay, delay + 3.0f);
}

void CarSpawner::EndSpawn() {
    isActive = false;
    Clear();
    curCar = nullptr;
}

void CarSpawner::Update() {
    if (!isActive || engine::Time::GameTime() <= time) return;
    Spawn();
    time = engine::Time::GameTime() + engine::Random::Shared().Range(duation, duation + 3.0f);
}

void CarSpawner::Spawn() {
    if (!isActive || inactiveCars.empty()) return;
    engine::Transform* car = inactiveCars.front();
    inactiveCars.erase(inactiveCars.begin());
    // Listed as on the road before OnSpawn runs, so a Despawn from there would find it.
    activeCars.push_back(car);
    TrafficCar* traffic = car->gameObject().GetComponent<TrafficCar>();
    if (!traffic) return;
    traffic->OnSpawn(*this);
    SetCurCar(*traffic);
}

void CarSpawner::SetCurCar(TrafficCar& car) {
    if (curCar) {
        car.preCar = curCar;
        // The link back is set only if the car ahead is still active.
        if (curCar->gameObject().ActiveInHierarchy()) curCar->nextCar = &car;
    }
    curCar = &car;
}

void CarSpawner::Despawn(engine::Transform& car) {
    auto it = std::find(activeCars.begin(), activeCars.end(), &car);
    // A second Despawn of the same car stops here, so the pool holds no duplicates.
    if (it == activeCars.end()) return;
    activeCars.erase(it);
    inactiveCars.push_back(&car);
}

void CarSpawner::Clear() {
    // Walks a copy, since despawning may remove cars from activeCars.
    const std::vector<engine::Transform*> onRoad = activeCars;
    for (auto it = onRoad.rbegin(); it != onRoad.rend(); ++it) {
        if (TrafficCar* car = (*it)->gameObject().GetComponent<TrafficCar>()) car->OnDeSpawn();
    }
}

} // namespace lanebound
