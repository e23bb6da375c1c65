// A coin from the "Coin" pool: counts 1 (2 with double coins) and by kind when collected, takes
// the double look while double coins is on, and stops turning once the runner is past it.
#pragma once

#include "track/pickups/IPickup.h"

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace lanebound {

class PickupRotate;
class SpawnObject;

class Coin : public IPickup {
public:
    void Setup() override;
    void OnDestroy() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void NotifyPickup(PickupParticles* pickupParticles) override;
    // Run by the pool every frame while the coin is handed out.
    void OnUpdate();
    void OnSpawnedObjectChange(bool active);
    void ShowDoubleLook(bool doubleLook);

    engine::Component* doubleRender = nullptr;
    glm::vec3 initialGlowPosition{0.0f};
    glm::vec3 initialPivotPosition{0.0f};
    engine::Transform* pivot = nullptr;
    PickupRotate* rotate = nullptr;

private:
    SpawnObject* _spawnObject = nullptr;
    engine::EventHandle _updateHandle = 0;
    engine::EventHandle _changeHandle = 0;
};

} // namespace lanebound
