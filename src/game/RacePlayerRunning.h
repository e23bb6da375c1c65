// The race opponent's character state: its first step settles the opponent's controller on the
// ground, and every step (that one too) runs one frame of the opponent's race.
#pragma once

#include "player/CharacterState.h"

namespace engine {
class CharacterController;
}

namespace lanebound {

class Game;
class RacePlayer;

class RacePlayerRunning : public CharacterState {
public:
    engine::Routine Begin() override;

    Game* game = nullptr;
    engine::CharacterController* characterController = nullptr;
    RacePlayer* body = nullptr;
};

} // namespace lanebound
