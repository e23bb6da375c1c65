/*
 * Gives states without their own loop a one-frame default coroutine.
 */
#include "player/CharacterState.h"

namespace lanebound {

engine::Routine CharacterState::Begin() { co_yield engine::Routine::NextFrame; }

} // namespace lanebound
