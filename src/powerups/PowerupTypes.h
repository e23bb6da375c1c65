// Registers the timed power-ups' component types for scene data.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lanebound {

void RegisterPowerupTypes(engine::ComponentRegistry& registry);

} // namespace lanebound
