/*
 * Ties the economy screens to the rest of the program in one call. It first hands PurchaseHandler
 * two functions, so that purchase code can reach the popups through them, then describes each
 * component type to the registry under a string name, with the members that data can fill. Those
 * strings are separate from the C++ identifiers, so renaming a member leaves its data key as it
 * was, and changing a key means changing the data that uses it.
 */
#include "ui/EconomyTypes.h"

#include "profile/PurchaseHandler.h"
#include "ui/CharacterScreen.h"
#include "ui/ChestButtonInFrontUI.h"
#include "ui/ChestList.h"
#include "ui/ChestPopup.h"
#include "ui/ChestScreen.h"
#include "ui/CountDownTime.h"
#include "ui/DailyRewardsPopup.h"
#include "ui/GetFreeRewardPopup.h"
#include "ui/HelmScreen.h"
#include "ui/NotEnoughPopup.h"
#include "ui/ShopPopup.h"
#include "ui/UIScreenController.h"
#include "ui/UpgradeHelper.h"
#include "ui/UpgradeScreen.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/DataFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"

namespace lanebound {

void RegisterEconomyTypes(engine::ComponentRegistry& registry) {
    // Purchases ask these screens for the "not enough" popup and the unlock celebration.
    PurchaseHandler::SetLinks({&NotEnoughPopup::Offer, [](Characters::CharacterType type, int theme) {
                                   // The controller is looked up when the celebration is asked
                                   // for, not at registration, so this link can be set before any
                                   // screen controller exists. With no controller at that moment
                                   // the celebration is skipped. The lambda captures nothing and
                                   // so holds no pointer that could go stale.
                                   if (UIScreenController* screens = UIScreenController::Instance())
                                       screens->ShowUnlockAnimationForCharacter(type, theme);
                               }});
    engine::TypeBuilder<CharacterScreen>(registry, "CharacterScreen").Base("UIBaseScreen");
    engine::TypeBuilder<HelmScreen>(registry, "HelmScreen").Base("UIBaseScreen");
    // A popup with one reference of its own: the upgrade list it holds, named by its registered
    // type "UpgradeScreen", which is described just below.
    engine::TypeBuilder<ShopPopup>(registry, "ShopPopup")
        .Base("UIBaseScreen")
        .Ref("upgradeList", &ShopPopup::upgradeList, "UpgradeScreen");
    engine::TypeBuilder<UpgradeScreen>(registry, "UpgradeScreen")
        .Field("titleTemplate", &UpgradeScreen::titleTemplate)
        .Field("rowTemplate", &UpgradeScreen::rowTemplate)
        .Ref("table", &UpgradeScreen::table, "UITable")
        .Ref("scrollView", &UpgradeScreen::scrollView, "UIScrollView")
        .Field("title", &UpgradeScreen::title)
        .Field("subtitle", &UpgradeScreen::subtitle)
        .Custom("fontColor", [](UpgradeScreen& list, const nlohmann::json& j, std::string& e) {
            // A colour goes through its own reader instead of a plain field. ReadColor writes
            // straight into the list's fontColor, and its result and the error text e are passed
            // back to the builder.
            return engine::data_fields::ReadColor(j, list.fontColor, e);
        });
    // The keys match the member names except "fullBG", which fills _fullBG. The members are named
    // by pointer, so each one has to stay accessible from this function; making one private stops
    // this code from compiling.
    engine::TypeBuilder<UpgradeHelper>(registry, "UpgradeHelper")
        .Ref("powerupIcon", &UpgradeHelper::powerupIcon, "UISprite")
        .Ref("titleLabel", &UpgradeHelper::titleLabel, "UILabel")
        .Ref("priceLabel", &UpgradeHelper::priceLabel, "UILabel")
        .Ref("amountLabel", &UpgradeHelper::amountLabel, "UILabel")
        .Ref("buyButton", &UpgradeHelper::buyButton, "UIButton")
        .Ref("tierHelper", &UpgradeHelper::tierHelper)
        .Ref("coin", &UpgradeHelper::coin, "UISprite")
        .Ref("fullBG", &UpgradeHelper::_fullBG)
        .Field("pipSize", &UpgradeHelper::pipSize)
        .Field("pipSpacing", &UpgradeHelper::pipSpacing);
    engine::TypeBuilder<ChestScreen>(registry, "ChestScreen").Base("UIBaseScreen");
    engine::TypeBuilder<ChestPopup>(registry, "ChestPopup").Base("UIBaseScreen");
    // Unlike the two chest screens above, the list is registered without a base, so only the five
    // members named here are described for it.
    engine::TypeBuilder<ChestList>(registry, "ChestList")
        .Field("cellTemplate", &ChestList::cellTemplate)
        .Field("spacing", &ChestList::spacing)
        .Ref("content", &ChestList::content)
        .Ref("leftArrow", &ChestList::leftArrow, "UIButton")
        .Ref("rightArrow", &ChestList::rightArrow, "UIButton");
    // Five of these references are parts of the button and coutingLbl is its text. The key
    // "coutingLbl" is spelled like the member, and data has to use that exact spelling.
    engine::TypeBuilder<ChestButtonInFrontUI>(registry, "ChestButtonInFrontUI")
        .Ref("normal", &ChestButtonInFrontUI::normal)
        .Ref("counting", &ChestButtonInFrontUI::counting)
        .Ref("opened", &ChestButtonInFrontUI::opened)
        .Ref("free", &ChestButtonInFrontUI::free)
        .Ref("coutingLbl", &ChestButtonInFrontUI::coutingLbl, "UILabel")
        .Ref("notify", &ChestButtonInFrontUI::notify);
    // Only the three settings are exposed. The timer id and the counting state are private and are
    // set at run time through StartCount.
    engine::TypeBuilder<CountDownTime>(registry, "CountDownTime")
        .Field("format", &CountDownTime::format)
        .Field("duration", &CountDownTime::duration)
        .Field("willAnimate", &CountDownTime::willAnimate);
    engine::TypeBuilder<GetFreeRewardPopup>(registry, "GetFreeRewardPopup").Base("UIBaseScreen");
    engine::TypeBuilder<NotEnoughPopup>(registry, "NotEnoughPopup").Base("UIBaseScreen");
    engine::TypeBuilder<DailyRewardsPopup>(registry, "DailyRewardsPopup").Base("UIBaseScreen");
}

} // namespace lanebound
