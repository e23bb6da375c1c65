// Keeps the child of the environment being laid (the environment randomiser of a piece); the
// call may also lay the end and start pieces of an environment change.
#pragma once

#include "track/Randomizer.h"

namespace lanebound {

class TrackPiece;

class RandomizerHold : public Randomizer {
public:
    void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;

    std::vector<engine::GameObject*> children;
    TrackPiece* tp = nullptr;
};

} // namespace lanebound
