#include "ui/MenuTypes.h"

#include "ui/CelebrationPopup.h"
#include "ui/Notification.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

void RegisterMenuTypes(engine::ComponentRegistry& registry) {
    engine::TypeBuilder<Notification>(registry, "Notification")
        .Refs("dots", &Notification::dots, "UISprite")
        .Field("ids", &Notification::ids);
    engine::TypeBuilder<CelebrationPopup>(registry, "CelebrationPopup")
        .Base("UIBaseScreen")
        .Ref("continueButton", &CelebrationPopup::continueButton, "UIButton")
        .Ref("titleLabel", &CelebrationPopup::titleLabel, "UILabel")
        .Ref("rewardLabel", &CelebrationPopup::rewardLabel, "UILabel")
        .Ref("scoreLabel", &CelebrationPopup::scoreLabel, "UILabel")
        .Ref("tapLabel", &CelebrationPopup::tapLabel, "UILabel")
        .Ref("icon", &CelebrationPopup::icon, "UISprite")
        .Field("maySetTimeScale", &CelebrationPopup::maySetTimeScale);
}

} // namespace lanebound
