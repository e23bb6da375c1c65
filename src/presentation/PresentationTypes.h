// Scene-data registration of the presentation components; registering also puts the presentation's
// dressing of the track builder's pieces and its sound manager for the game's sounds in force.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lanebound {

void RegisterPresentationTypes(engine::ComponentRegistry& registry);

} // namespace lanebound
