// Scene-data registration of the user interface: the screen controller, the screens and the
// configuration and the save-me offer, so the game scene and the screen templates build them by type
// name. Registering also puts these screens in force for the game (GameScreens).
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lanebound {

void RegisterUiTypes(engine::ComponentRegistry& registry);

} // namespace lanebound
