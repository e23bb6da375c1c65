// The runner body shared by the player's runner and the race opponents. Only what the game
// controller needs lives here so far: the restart at each run and the kinds of critical hit.
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class BasePlayer : public engine::Component {
public:
    enum class CriticalHitType { HitObstacle = 0, DoubleStumble = 1, MovingTrain = 2, FallIntoWater = 3, None = 4 };

    // Called once by its owner (the game for the player) before the first run.
    virtual void Initialize() { _initialized = true; }
    // Puts the body back in its start pose for a new run or the menu.
    virtual void Restart() {}

    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

} // namespace lanebound
