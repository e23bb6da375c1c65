// Scene-data registration of the bot folder's components.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lanebound {

void RegisterBotTypes(engine::ComponentRegistry& registry);

} // namespace lanebound
