// An energy token from a pool: counts one energy and flashes like a coin.
#pragma once

#include "track/pickups/IPickup.h"

namespace lanebound {

class PickupRotate;
class SpawnObject;

class Energy : public IPickup {
public:
    void Setup() override;
    void OnDestroy() override;
    void NotifyPickup(PickupParticles* pickupParticles) override;
    void OnUpdate();

    PickupRotate* rotate = nullptr;

private:
    SpawnObject* _spawnObject = nullptr;
    engine::EventHandle _updateHandle = 0;
};

} // namespace lanebound
