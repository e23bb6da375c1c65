// Keeps one of its direct children, drawn uniformly.
#pragma once

#include "track/Randomizer.h"

namespace lanebound {

class RandomizerOne : public Randomizer {
public:
    void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;
};

} // namespace lanebound
