// The coin mask is drawn from the shared random source the first time anything asks for it.
#include "game/Utils.h"

#include "engine/core/Random.h"

namespace lanebound {

int Utils::Mask() {
    // Random int draws never return the upper bound, so 10000 gives 1..9999.
    static const int mask = engine::Random::Shared().Range(1, 10000);
    return mask;
}

} // namespace lanebound
