// The race run's manager: its intro hands over to the running state after a frame.
#pragma once

#include "game/BaseGameManager.h"

namespace lanebound {

class RaceManager : public BaseGameManager {
public:
    // The scene's race manager, found on first use and cached.
    static RaceManager* Instance();

    engine::Routine Intro() override;
    // Forgets both opponents (this race has none).
    void ClearOtherCharacter() {}
};

} // namespace lanebound
