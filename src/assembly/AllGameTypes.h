// One call that registers every game component type for scene data, for the executable and for
// tests that load the real game scene.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lanebound {

void RegisterAllGameTypes(engine::ComponentRegistry& registry);

} // namespace lanebound
