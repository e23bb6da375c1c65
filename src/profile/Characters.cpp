#include "profile/Characters.h"

namespace lanebound {

std::vector<Characters::CharacterType> Characters::characterOrder;

} // namespace lanebound
