// A single spot that holds one object from its pool while its piece is alive.
#pragma once

#include "track/pickups/CoinPattern.h"

namespace lanebound {

class ObjectPlaceholder : public CoinPattern {
public:
    void OnActivate() override;
    void OnDeactivate() override;

    SpawnObject* spawnObject = nullptr;
};

} // namespace lanebound
