// Scene-data registration of the user interface: the screen controller, the screens and the
// configuration, so the game scene and the screen templates build them by type name.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lanebound {

void RegisterUiTypes(engine::ComponentRegistry& registry);

} // namespace lanebound
