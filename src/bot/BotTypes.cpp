/*
 * Enters RollClipStandIn in the caller's registry under its text name, describing no fields.
 */
#include "bot/BotTypes.h"

#include "bot/RollClipStandIn.h"

#include "engine/data/TypeBuilder.h"

namespace lanebound {

void RegisterBotTypes(engine::ComponentRegistry& registry) {
    engine::TypeBuilder<RollClipStandIn>(registry, "RollClipStandIn");
}

} // namespace lanebound
