// Scene-data registration of the presentation components.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lanebound {

void RegisterPresentationTypes(engine::ComponentRegistry& registry);

} // namespace lanebound
