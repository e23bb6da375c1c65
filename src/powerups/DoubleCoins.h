// Double coins: while it runs every coin counts two and the laid coins take their double look.
#pragma once

#include "powerups/CharacterAttachment.h"

#include <string>

namespace lanebound {

class DoubleCoins : public CharacterAttachment {
public:
    // The scene's double coins, found on first use and cached.
    static DoubleCoins* Instance();

    engine::Routine Begin() override;

    // Played whenever it ends, also when a new run's intro stops it early.
    std::string powerdown = "PowerDown";
    // Seconds left of its own countdown, copied from its timer at the start.
    float left = 0.0f;
};

} // namespace lanebound
