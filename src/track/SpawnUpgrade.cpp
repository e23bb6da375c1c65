/*
 * Passes itself and the visit queue to SpawnUpgradeManager, which makes the choice.
 */
#include "track/SpawnUpgrade.h"

#include "track/pickups/SpawnUpgradeManager.h"

namespace lanebound {

void SpawnUpgrade::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
    SpawnUpgradeManager::Instance().PerformSelection(*this, objects);
}

} // namespace lanebound
