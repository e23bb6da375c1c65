// The power-up selection: spaces power-ups along the run (none before 250 m, at least 300 m
// apart, each kind no closer than its own minimum) and weights the kinds by the upgrade data.
#pragma once

#include "engine/core/Random.h"
#include "profile/PropType.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
}

namespace lanebound {

class SpawnUpgrade;

struct PickupType {
    PropType type = PropType::_notset;
    // Picks this kind's object among a spawn spot's six.
    engine::GameObject* SpawnUpgrade::*selector = nullptr;
    int spawnProbability = 0;
    float spawnDistanceMin = 0.0f;
    float spawnZ = 0.0f;
};

class SpawnUpgradeManager {
public:
    // The program's manager, created on first use from the upgrade data.
    static SpawnUpgradeManager& Instance();
    SpawnUpgradeManager();

    // Re-reads the weights and minimum distances from the upgrade data.
    void LoadUpgradeData();
    // Each endless run: reads the upgrade data, first power-up beyond 250 m, every kind free to appear.
    void Restart();
    // Keeps the chosen pickup (or none) of the spot in objectsToVisit and switches the others off.
    void PerformSelection(SpawnUpgrade& spawn, std::vector<engine::GameObject*>& objectsToVisit);
    void SetNextSpawnPositionZ(float z) { spawnZ = z + spawnSpacing; }
    bool CanSpawnPickup(float z) const { return spawnZ < z; }

    // In list order: double score, flypack, double coins, magnet, gem, mystery box.
    std::array<PickupType, 6> pickups;
    engine::Random randomGen;
    float spawnSpacing = 2400.0f;
    float spawnZ = 2000.0f;
    int sliverDefaultRate = 0;
    int coinMagentDefaultRate = 0;
};

} // namespace lanebound
