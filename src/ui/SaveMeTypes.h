// Scene-data names of the save-me offer's parts, so its popup template can wire them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lanebound {

// Registers SaveMePopup, SaveMeAnimateClock, SaveMeButton and SaveMeCancelButton with their refs.
void RegisterSaveMeTypes(engine::ComponentRegistry& registry);

} // namespace lanebound
