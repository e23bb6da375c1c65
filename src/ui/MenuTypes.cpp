/*
 * Ties the names used in scene data to the C++ members of four menu components, so that loaded
 * data can fill their public fields. Everything happens in one function that works on the registry
 * it is given and keeps no state of its own. A pointer to another component goes through Ref, a
 * list of such pointers through Refs, and plain values through Field.
 */
#include "ui/MenuTypes.h"

#include "ui/CelebrationPopup.h"
#include "ui/HelmetPopup.h"
#include "ui/Notification.h"
#include "ui/SlideinPowerupHelper.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace lanebound {

// Each string is the key the scene data uses, so renaming a member leaves the data valid while
// changing its string does not. The last argument of Ref and Refs names the component type the
// pointer holds and has to agree with the member's declared type.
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
    engine::TypeBuilder<HelmetPopup>(registry, "HelmetPopup")
        .Base("UIBaseScreen")
        .Ref("titleLabel", &HelmetPopup::titleLabel, "UILabel")
        .Ref("descriptionLabel", &HelmetPopup::descriptionLabel, "UILabel")
        .Ref("secondLineLabel", &HelmetPopup::secondLineLabel, "UILabel")
        .Ref("coinLabel", &HelmetPopup::coinLabel, "UILabel")
        .Ref("keyLabel", &HelmetPopup::keyLabel, "UILabel")
        .Ref("priceLabel", &HelmetPopup::priceLabel, "UILabel")
        .Ref("buyButton", &HelmetPopup::buyButton, "UIButton")
        .Ref("closeButton", &HelmetPopup::closeButton, "UIButton");
    engine::TypeBuilder<SlideinPowerupHelper>(registry, "SlideinPowerupHelper")
        .Refs("offerButtons", &SlideinPowerupHelper::offerButtons, "UIButton")
        .Field("types", &SlideinPowerupHelper::types)
        .Refs("amountLabels", &SlideinPowerupHelper::amountLabels, "UILabel")
        .Field("offDistance", &SlideinPowerupHelper::offDistance);
}

} // namespace lanebound
