// The flypack character state. Until the flight is built, starting it hands the run straight
// back to the running state: no flight, no coin trail, nothing counted.
#pragma once

#include "player/CharacterState.h"
#include "profile/PropType.h"

namespace lanebound {

class Flypack : public CharacterState {
public:
    // The scene's flypack state, found on first use and cached.
    static Flypack* Instance();

    engine::Routine Begin() override;
    bool PauseActiveModifiers() const override { return isActive; }
    // Returns the coins of the flight's trail to their pool (the flight places none).
    void ReleaseCoins() {}

    bool isActive = false;
    bool headStart = false;
    PropType powerType = PropType::flypack;
};

} // namespace lanebound
