// Registers the track's component types for scene data.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lanebound {

void RegisterTrackTypes(engine::ComponentRegistry& registry);

} // namespace lanebound
