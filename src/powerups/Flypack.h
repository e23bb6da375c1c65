// The flypack character state. Starting it hands the run straight back to the running state:
// it has no flight, coin trail or counts of its own.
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
