/*
 * Decides which power-up, if any, a spawn spot shows. Each selection must pass two distance gates,
 * one shared by all kinds and one per kind, and then a weighted draw picks among the kinds that
 * are left. The winner pushes both gates ahead of the spot, so later selections depend on earlier
 * ones and Restart has to reset the gates for a new run.
 */
#include "track/pickups/SpawnUpgradeManager.h"

#include "track/SpawnUpgrade.h"
#include "track/TrackLinks.h"

#include "engine/scene/GameObject.h"

#include <limits>

namespace lanebound {

namespace {
// Positions in the pickups list; they must follow the order in which the constructor fills it.
constexpr std::size_t MAGNET = 3;
constexpr std::size_t MYSTERY_BOX = 5;
} // namespace

SpawnUpgradeManager& SpawnUpgradeManager::Instance() {
    static SpawnUpgradeManager manager;
    return manager;
}

SpawnUpgradeManager::SpawnUpgradeManager() : randomGen(engine::Random::Shared().NextBits()) {
    pickups = {PickupType{PropType::doubleMultiplier, &SpawnUpgrade::doubleScoreMultiplier},
               PickupType{PropType::flypack, &SpawnUpgrade::flypackPickup},
               PickupType{PropType::doubleCoins, &SpawnUpgrade::doubleCoins},
               PickupType{PropType::coinmagnet, &SpawnUpgrade::magnetBooster},
               PickupType{PropType::gem, &SpawnUpgrade::gem},
               PickupType{PropType::sliverChest, &SpawnUpgrade::mysteryBox}};
    LoadUpgradeData();
}

void SpawnUpgradeManager::LoadUpgradeData() {
    const TrackGameLink& game = TrackLinks::Game();
    for (PickupType& kind : pickups) {
        kind.spawnDistanceMin = game.DistancePerMeter() * static_cast<float>(game.MinMeters(kind.type));
        kind.spawnProbability = game.SpawnProbability(kind.type);
    }
    // The loaded weights are kept aside because the selection overwrites these two entries and
    // needs the originals to restore them.
    sliverDefaultRate = pickups[MYSTERY_BOX].spawnProbability;
    coinMagentDefaultRate = pickups[MAGNET].spawnProbability;
}

void SpawnUpgradeManager::Restart() {
    // The manager may be created before the upgrade data is loaded; every run reads it afresh.
    LoadUpgradeData();
    // With 8 units per meter the spacing becomes 2400 and the first gate 2000.
    const float perMeter = TrackLinks::Game().DistancePerMeter();
    spawnSpacing = perMeter * 300.0f;
    spawnZ = perMeter * 250.0f;
    // The lowest float lies behind every spot, so no kind is held back by the run before.
    for (PickupType& kind : pickups) kind.spawnZ = std::numeric_limits<float>::lowest();
}

void SpawnUpgradeManager::PerformSelection(SpawnUpgrade& spawn, std::vector<engine::GameObject*>& objectsToVisit) {
    const float z = spawn.transform().Position().z;
    const TrackProfileLink& profile = TrackLinks::Profile();
    // Both weights are set anew for each spot, since the profile and the helmet state can change
    // during a run. A weight of 0 keeps the kind in the list but gives it no share of its own.
    pickups[MYSTERY_BOX].spawnProbability =
        profile.SilverChestCount() <= profile.SilverChestContainerCount() ? sliverDefaultRate : 0;
    pickups[MAGNET].spawnProbability = TrackLinks::Game().MagnetWithHelmet() ? 0 : coinMagentDefaultRate;

    const PickupType* chosen = nullptr;
    if (z > spawnZ) {
        std::vector<PickupType*> candidates;
        for (PickupType& kind : pickups) {
            if (kind.spawnZ < z) candidates.push_back(&kind);
        }
        if (!candidates.empty()) {
            std::vector<int> sums;
            int total = 0;
            // Running sums turn the weights into ranges. Weights 10, 0 and 30 give sums 10, 10 and
            // 40: r from 0 to 10 takes the first kind, 11 to 40 the third, and the second is not
            // reached.
            for (PickupType* kind : candidates) sums.push_back(total += kind->spawnProbability);
            // Both ends included: r = 0 picks the first candidate even when its weight is 0.
            const int r = randomGen.Range(0, total + 1);
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                if (sums[i] >= r) {
                    candidates[i]->spawnZ = z + candidates[i]->spawnDistanceMin;
                    chosen = candidates[i];
                    break;
                }
            }
            // The shared gate moves only when a draw took place; if every kind is still too close,
            // the next spot may try again.
            spawnZ = z + spawnSpacing;
        }
    }
    // Without a chosen kind the pointer is null and matches nothing, so every object of the spot
    // is switched off.
    for (const PickupType& kind : pickups) {
        engine::GameObject* object = spawn.*(kind.selector);
        if (!object) continue;
        if (&kind == chosen) {
            objectsToVisit.push_back(object);
        } else {
            object->SetActive(false);
        }
    }
}

} // namespace lanebound
