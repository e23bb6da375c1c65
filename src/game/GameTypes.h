// Scene-data registration of the game controller's module.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lanebound {

// Registers Game (its tuning fields and collaborator references) and the run-flow components of
// this folder, so scenes can build them by type name.
void RegisterGameTypes(engine::ComponentRegistry& registry);

} // namespace lanebound
