// Keeps one entry of its target list, drawn uniformly.
#pragma once

#include "track/Randomizer.h"

namespace lanebound {

class RandomizerTarget : public Randomizer {
public:
    void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;

    std::vector<engine::GameObject*> Targets;
};

} // namespace lanebound
