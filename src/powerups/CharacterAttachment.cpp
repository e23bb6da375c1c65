#include "powerups/CharacterAttachment.h"

namespace lanebound {

engine::Routine CharacterAttachment::Begain() { co_yield engine::Routine::NextFrame; }

} // namespace lanebound
