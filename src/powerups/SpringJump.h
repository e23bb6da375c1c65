// The spring-jump character state. Starting it hands the run straight back to the running
// state: it has no jump, coin rows or bonus pickup of its own.
#pragma once

#include "player/CharacterState.h"

namespace lanebound {

class SpringJump : public CharacterState {
public:
    // The scene's spring-jump state, found on first use and cached.
    static SpringJump* Instance();

    engine::Routine Begin() override;
    bool PauseActiveModifiers() const override { return isActive; }

    bool WillShowPickup() const { return willShowPickup; }
    void SetWillShowPickup(bool value) { willShowPickup = value; }

    bool isActive = false;
    bool willShowPickup = true;
};

} // namespace lanebound
