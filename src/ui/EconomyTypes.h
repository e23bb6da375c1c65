// Registers the screens where coins, gems and tokens are spent and gifts collected, and links the
// purchases to them.
#pragma once

#include "engine/data/ComponentRegistry.h"

namespace lanebound {

void RegisterEconomyTypes(engine::ComponentRegistry& registry);

} // namespace lanebound
