#include "ui/NotEnoughPopup.h"

#include "platform/ZorvelSdk.h"
#include "ui/FreeRewardManager.h"
#include "ui/UIConfiguration.h"
#include "ui/UIScreenController.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace lanebound {

void NotEnoughPopup::Offer(const PurchaseHandler::PopupData& data, const std::string& popupName) {
    _current = data;
    _shownName = popupName;
    if (UIScreenController* screens = UIScreenController::Instance()) screens->PushPopup(popupName);
}

void NotEnoughPopup::GrantFreeReward() {
    FreeRewardManager* gifts = FreeRewardManager::Instance();
    if (!gifts) return;
    const bool coins = _current.isCoins;
    gifts->SetFreeRewardType(coins ? FreeRewardType::viewcoins : FreeRewardType::viewkeys,
                             coins ? UIConfiguration::FreeViewCoinReward() : UIConfiguration::FreeViewKeyReward(), false,
                             false,
                             [] {
                                 if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(_shownName);
                             },
                             nullptr);
}

void NotEnoughPopup::Awake() {
    OnButtonClick(okButton, [this] { Close(); });
    OnButtonClick(buyButton, [this] {
        Close();
        if (UIScreenController* screens = UIScreenController::Instance()) screens->PushPopup("ShopPopup");
    });
    OnButtonClick(chestButton, [this] {
        Close();
        if (UIScreenController* screens = UIScreenController::Instance()) screens->PushScreen("ChestScreen");
    });
    OnButtonClick(freeButton, [] {
        UIScreenController* screens = UIScreenController::Instance();
        if (screens && !screens->CheckNetwork()) {
            screens->PushPopup("NoNetworkPopup");
        } else if (ZorvelSdk::Instance().HasRewardAd()) {
            ZorvelSdk::Instance().ShowRewardAd(ZorvelSdk::REWARD_NOT_ENOUGH);
        }
    });
}

void NotEnoughPopup::Show() {
    UIBaseScreen::Show();
    if (titleLabel) titleLabel->text = _current.popupTitle;
    if (descriptionLabel) descriptionLabel->text = _current.popupDescription;
}

void NotEnoughPopup::Close() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(_shownName);
}

} // namespace lanebound
