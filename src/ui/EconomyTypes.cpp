#include "ui/EconomyTypes.h"

#include "profile/PurchaseHandler.h"
#include "ui/CharacterScreen.h"
#include "ui/ChestPopup.h"
#include "ui/ChestScreen.h"
#include "ui/DailyRewardsPopup.h"
#include "ui/GetFreeRewardPopup.h"
#include "ui/HelmScreen.h"
#include "ui/NotEnoughPopup.h"
#include "ui/ShopPopup.h"
#include "ui/UIScreenController.h"

#include "engine/data/TypeBuilder.h"

namespace lanebound {

void RegisterEconomyTypes(engine::ComponentRegistry& registry) {
    // Purchases ask these screens for the "not enough" popup and the unlock celebration.
    PurchaseHandler::SetLinks({&NotEnoughPopup::Offer, [](Characters::CharacterType type, int theme) {
                                   if (UIScreenController* screens = UIScreenController::Instance())
                                       screens->ShowUnlockAnimationForCharacter(type, theme);
                               }});
    engine::TypeBuilder<CharacterScreen>(registry, "CharacterScreen").Base("UIBaseScreen");
    engine::TypeBuilder<HelmScreen>(registry, "HelmScreen").Base("UIBaseScreen");
    engine::TypeBuilder<ShopPopup>(registry, "ShopPopup").Base("UIBaseScreen");
    engine::TypeBuilder<ChestScreen>(registry, "ChestScreen").Base("UIBaseScreen");
    engine::TypeBuilder<ChestPopup>(registry, "ChestPopup").Base("UIBaseScreen");
    engine::TypeBuilder<GetFreeRewardPopup>(registry, "GetFreeRewardPopup").Base("UIBaseScreen");
    engine::TypeBuilder<NotEnoughPopup>(registry, "NotEnoughPopup").Base("UIBaseScreen");
    engine::TypeBuilder<DailyRewardsPopup>(registry, "DailyRewardsPopup").Base("UIBaseScreen");
}

} // namespace lanebound
