// Attribute ↔ power-up correspondence.
#include "profile/AttributeType.h"

namespace lanebound {

// The two switches list the same four pairs and must change together. A kind without a case
// becomes NOTSET, which converts back to _notset, so the original kind is lost: only the four
// listed kinds survive a round trip.
AttributeType ConvertPropTypeToAttributeType(PropType type) {
    switch (type) {
    case PropType::coinmagnet: return AttributeType::CM;
    case PropType::doubleMultiplier: return AttributeType::DM;
    case PropType::doubleCoins: return AttributeType::DC;
    case PropType::flypack: return AttributeType::FP;
    default: return AttributeType::NOTSET;
    }
}

PropType ConvertAttributeTypeToPropType(AttributeType type) {
    switch (type) {
    case AttributeType::CM: return PropType::coinmagnet;
    case AttributeType::DM: return PropType::doubleMultiplier;
    case AttributeType::DC: return PropType::doubleCoins;
    case AttributeType::FP: return PropType::flypack;
    default: return PropType::_notset;
    }
}

} // namespace lanebound
