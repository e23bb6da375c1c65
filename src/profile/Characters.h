// The character catalogue as others use it so far: the character types and the order menus page
// through them in (filled by the catalogue load; the second entry is the advert-unlocked one).
#pragma once

#include <vector>

namespace lanebound {

class Characters {
public:
    enum class CharacterType { ace = 0, bolt, cleo, dax, echo, fizz, grit, hex, iggy, none };

    static std::vector<CharacterType> characterOrder;
};

} // namespace lanebound
