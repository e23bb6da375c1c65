// Registers the race's screens and their parts (search, race display, position bar, countdown,
// result screen and rows, race lock popup) for scene data.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lanebound {

void RegisterRaceTypes(engine::ComponentRegistry& registry);

} // namespace lanebound
