/*
 * Gives an attachment without its own Begin a life of a single yield.
 */
#include "powerups/CharacterAttachment.h"

namespace lanebound {

engine::Routine CharacterAttachment::Begin() { co_yield engine::Routine::NextFrame; }

} // namespace lanebound
