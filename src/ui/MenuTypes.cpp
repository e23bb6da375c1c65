#include "ui/MenuTypes.h"

#include "ui/Notification.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

void RegisterMenuTypes(engine::ComponentRegistry& registry) {
    engine::TypeBuilder<Notification>(registry, "Notification")
        .Refs("dots", &Notification::dots, "UISprite")
        .Field("ids", &Notification::ids);
}

} // namespace lanebound
