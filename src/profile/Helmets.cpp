#include "profile/Helmets.h"

namespace lanebound {

std::vector<Helmets::HelmType> Helmets::helmetOrder;

} // namespace lanebound
