// The helmet ride: a timed attachment that absorbs one crash. The game resets its state when the
// menu is staged.
#pragma once

#include "powerups/CharacterAttachment.h"

namespace lanebound {

class Helmet : public CharacterAttachment {
public:
    // The scene's helmet, found on first use and cached.
    static Helmet* Instance();

    // Not active, not cooling down, allowed to start.
    void ResetState();
    bool ShouldPauseInFlypack() const override { return true; }

    bool isActive = false;
    bool isInCooldown = false;
    bool isAllowed = true;
};

} // namespace lanebound
