// The four upgradeable attributes of a character, each lengthening one power-up, and their
// one-to-one correspondence with the power-up kinds.
#pragma once

#include "profile/PropType.h"

namespace lanebound {

enum class AttributeType { CM = 0, DM = 1, DC = 2, FP = 3, NOTSET = 4 };

// coinmagnet → CM, doubleMultiplier → DM, doubleCoins → DC, flypack → FP; anything else → NOTSET.
AttributeType ConvertPropTypeToAttributeType(PropType type);
// The inverse; NOTSET → _notset.
PropType ConvertAttributeTypeToPropType(AttributeType type);

} // namespace lanebound
