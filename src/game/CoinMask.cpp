// The coin mask comes from the operating system's entropy, not from the game's seeded random
// source: drawing it there would shift every later draw of the first run in a process.
#include "game/CoinMask.h"

#include <random>

namespace lanebound {

int CoinMask::Mask() {
    static const int mask = [] {
        std::random_device entropy;
        return std::uniform_int_distribution<int>(1, 9999)(entropy);
    }();
    return mask;
}

} // namespace lanebound
