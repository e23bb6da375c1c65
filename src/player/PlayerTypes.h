// Scene-data registration of the player-movement module.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lanebound {

// Registers "BasePlayer", "Character", "Speed", "SpeedManager", "CharacterCamera", "CameraCulling"
// and "CharacterModel" with their tuning fields and scene references.
void RegisterPlayerTypes(engine::ComponentRegistry& registry);

} // namespace lanebound
