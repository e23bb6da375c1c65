// The race opponent's character state: it settles the opponent's controller on the ground and
// then just waits; the opponent's own component drives it.
#pragma once

#include "player/CharacterState.h"

namespace engine {
class CharacterController;
}

namespace lanebound {

class Game;

class RacePlayerRunning : public CharacterState {
public:
    engine::Routine Begin() override;

    Game* game = nullptr;
    engine::CharacterController* characterController = nullptr;
};

} // namespace lanebound
