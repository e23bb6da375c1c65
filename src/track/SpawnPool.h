// A named pool of small objects (coins, cars, effects): grows on demand, hands objects out and
// takes them back, runs their per-frame update from one loop, and trims idle spares slowly.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace lanebound {

class SpawnObject;

class SpawnPool : public engine::Component {
public:
    // Makes one object of the pool's kind under parent; the result must carry a SpawnObject.
    using Factory = std::function<engine::GameObject&(engine::Transform& parent)>;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Hands out the first spare object, making one when there is none; the caller places it.
    SpawnObject* Get();
    // Creates a spare object at spawnPoint + spawnSpacing * coinIndex.
    SpawnObject* MakeNewObject(int coinIndex);
    // Takes an object back: parked at y -2000 under the pool, not switched off.
    void Put(SpawnObject& object);
    void Put(const std::vector<SpawnObject*>& objects);
    // Tells every handed-out object its new look, then waits one frame.
    engine::Routine OnObjectsChange(bool active);

    int ActiveCount() const { return static_cast<int>(activeObject.size()); }
    int SpareCount() const { return static_cast<int>(deactiveObject.size()); }

    std::string poolName;
    std::vector<SpawnObject*> activeObject;
    std::vector<SpawnObject*> deactiveObject;
    Factory objectPrefab;
    int numDeletedPerCleanup = 4;
    float cleanupIntervalInSeconds = 5.0f;
    glm::vec3 spawnPoint{0.0f, -1000.0f, 0.0f};
    glm::vec3 spawnSpacing{-20.0f, 0.0f, 0.0f};

private:
    engine::Routine Trim();
    void TrimOnce();
    bool _registered = false;
};

} // namespace lanebound
