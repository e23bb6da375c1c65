// Keeps the environment-dressed entry of the environment being laid, or of the one being entered
// when its piece's environment randomiser has not run yet.
#pragma once

#include "track/Randomizer.h"

namespace lanebound {

class TrackPiece;

class RandomizerSelector : public Randomizer {
public:
    void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;

    std::vector<engine::GameObject*> selected;
    TrackPiece* tp = nullptr;
};

} // namespace lanebound
