/*
 * Joins a coin box, a close button and an upgrade list into one popup. Init has the list create
 * its rows, each Show tells the list it is on view, and the row lookups read what the list has
 * cached.
 */
#include "ui/ShopPopup.h"

#include "ui/FindWidget.h"
#include "ui/UIScreenController.h"
#include "ui/UpgradeHelper.h"
#include "ui/UpgradeScreen.h"

#include "engine/ui/UIButton.h"

namespace lanebound {

void ShopPopup::Awake() {
    InitializeCoinbox(true, true);
    _close = FindWidget<engine::UIButton>(*this, "Box/Close");
    OnButtonClick(_close, [] {
        // Removed by name, not as whichever popup is in front.
        if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(SCREEN_NAME);
    });
}

void ShopPopup::Init() {
    UIBaseScreen::Init();
    if (upgradeList) upgradeList->Create();
}

void ShopPopup::Show() {
    UIBaseScreen::Show();
    if (upgradeList) upgradeList->Shown();
}

UpgradeHelper* ShopPopup::Row(int i) const {
    if (!upgradeList || i < 0) return nullptr;
    const std::vector<UpgradeHelper*>& rows = upgradeList->cachedUpgradeHelpers();
    // An index past the cached rows gives nullptr, as does any index while there are none.
    return static_cast<std::size_t>(i) < rows.size() ? rows[static_cast<std::size_t>(i)] : nullptr;
}

engine::UIButton* ShopPopup::BuyButton(int row) const {
    const UpgradeHelper* helper = Row(row);
    return helper ? helper->buyButton : nullptr;
}

} // namespace lanebound
