#include "presentation/PresentationTypes.h"

#include "presentation/CharacterRendering.h"

#include "engine/data/TypeBuilder.h"

namespace lanebound {

void RegisterPresentationTypes(engine::ComponentRegistry& registry) {
    engine::TypeBuilder<CharacterRendering>(registry, "CharacterRendering");
}

} // namespace lanebound
