// Registers the main menu's badges and celebrations for scene data.
#pragma once

#include "engine/data/ComponentRegistry.h"

namespace lanebound {

void RegisterMenuTypes(engine::ComponentRegistry& registry);

} // namespace lanebound
