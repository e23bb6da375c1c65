// Puts its object on a random allowed lane relative to its parent (local x -20, 0 or +20).
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class SelectorOffset : public engine::Component {
public:
    // Draws among the allowed offsets; with none allowed the object keeps its authored x.
    void ChooseRandomOffset();

    bool left = true;
    bool mid = true;
    bool right = true;
    // Draws from the randomisers' source of looks alone (Randomizer::LooksRandom()).
    bool looksOnly = false;
};

} // namespace lanebound
