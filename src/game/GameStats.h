// The run's statistics as the game controller uses them: the meters, the power-up timers and
// the flag that holds them. Score, coins and the per-run counters build on this.
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class GameStats : public engine::Component {
public:
    // The scene's statistics, found on first use and cached.
    static GameStats* Instance();

    // Counts the power-up timers down by deltaTime seconds (not while pausePowerups is set).
    virtual void UpdatePowerupTimes(float deltaTime);
    // Drops every power-up timer.
    virtual void ClearPowerups() {}

    bool pausePowerups = false;
    int meters = 0;
};

} // namespace lanebound
