// Scene-data registration of the widget kit (roots, widgets, panels, buttons, layouts, tweens),
// so screen templates build from data.
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterUiTypes(ComponentRegistry& registry);

} // namespace engine
