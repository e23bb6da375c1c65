#include "game/RacePlayerRunning.h"

#include "engine/physics/CharacterController.h"

namespace lanebound {

// Frame 1 waits; frame 2 snaps the controller 2 units down; then it waits for ever.
engine::Routine RacePlayerRunning::Begin() {
    co_yield engine::Routine::NextFrame;
    if (characterController) characterController->Move({0.0f, -2.0f, 0.0f});
    for (;;) co_yield engine::Routine::NextFrame;
}

} // namespace lanebound
