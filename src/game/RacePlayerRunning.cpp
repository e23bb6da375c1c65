#include "game/RacePlayerRunning.h"

#include "game/RacePlayer.h"

#include "engine/physics/CharacterController.h"

namespace lanebound {

//   step 1      the controller snapped 2 units down, then the frame's race step
//   each step   the frame's race step
engine::Routine RacePlayerRunning::Begin() {
    if (characterController) characterController->Move({0.0f, -2.0f, 0.0f});
    for (;;) {
        if (body) body->RunStep();
        co_yield engine::Routine::NextFrame;
    }
}

} // namespace lanebound
