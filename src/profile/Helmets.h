// The helmet catalogue as others use it so far: the helmet types and the helmet order (filled by
// the catalogue load; the second entry is the advert-unlocked helmet).
#pragma once

#include <vector>

namespace lanebound {

class Helmets {
public:
    enum class HelmType { notset = 0, normal, titan, frost, sunset, rebound, legion };

    static std::vector<HelmType> helmetOrder;
};

} // namespace lanebound
