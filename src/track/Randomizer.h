// Base of the components that choose which of their children a laid piece shows: the chosen ones
// are appended to the randomising walk's visit queue, the others are switched off.
#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Random;
} // namespace engine

namespace lanebound {

class Randomizer : public engine::Component {
public:
    // Switches every direct child off, so nothing optional shows before a choice is made.
    void InitializeRandomizer();
    // Appends the chosen children to objects (the walk's visit queue) and switches the rest off.
    virtual void PerformRandomizer(std::vector<engine::GameObject*>& objects) = 0;

    // Where a randomiser of looks alone (scenery variants) draws: its own source, so that the
    // scenery never changes the lane content a seed lays.
    static engine::Random& LooksRandom();
    // Draws from LooksRandom() instead of the game's shared source.
    bool looksOnly = false;

protected:
    // Appends the k-th of the candidates and switches the others off.
    static void KeepOnly(const std::vector<engine::GameObject*>& candidates, int k,
                         std::vector<engine::GameObject*>& objects);
    std::vector<engine::GameObject*> DirectChildren() const;
    // The shared source, or LooksRandom() when looksOnly.
    engine::Random& Source() const;
};

} // namespace lanebound
