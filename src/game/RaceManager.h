// The race run's manager. So far its intro hands over to the running state after a frame; the
// race rules, clock, opponents and finish build on this.
#pragma once

#include "game/BaseGameManager.h"

namespace lanebound {

class RaceManager : public BaseGameManager {
public:
    // The scene's race manager, found on first use and cached.
    static RaceManager* Instance();

    engine::Routine Intro() override;
    // Forgets both opponents (none are created yet).
    void ClearOtherCharacter() {}
};

} // namespace lanebound
