// Shared base of the coin patterns: looks its pool up at set-up (logging a missing pool, which
// leaves the pattern inert) and takes and returns the coins it lays.
#pragma once

#include "track/BaseO.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace lanebound {

class SpawnObject;
class SpawnPool;

class CoinPattern : public BaseO {
public:
    void Setup() override;

    // Deactivates every coin, returns all to the pool and forgets them.
    void RemoveCoins();
    // Shows or hides (and makes collectable or not) every coin laid.
    void ToggleCoinVisibility(bool active);
    const std::vector<SpawnObject*>& Coins() const { return activeobjs; }

    std::string poolName = "Coin";
    SpawnPool* pool = nullptr;

protected:
    // Takes a coin, parents it to the pattern at the world point and activates it.
    SpawnObject* PlaceCoin(const glm::vec3& worldPoint);
    bool HasPool() const { return pool != nullptr; }

    std::vector<SpawnObject*> activeobjs;
};

} // namespace lanebound
