// A spot where a power-up may appear; decided last in a piece's walk, nearest first, by the
// power-up selection, which keeps at most one of its six pickups.
#pragma once

#include "track/Randomizer.h"

namespace lanebound {

class SpawnUpgrade : public Randomizer {
public:
    void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;

    engine::GameObject* doubleScoreMultiplier = nullptr;
    engine::GameObject* flypackPickup = nullptr;
    engine::GameObject* doubleCoins = nullptr;
    engine::GameObject* magnetBooster = nullptr;
    engine::GameObject* mysteryBox = nullptr;
    engine::GameObject* gem = nullptr;
};

} // namespace lanebound
