/*
 * Shows what the player is short of and leads to ways of getting it. Offer stores the record and
 * the popup's name in static members and pushes that popup; Show copies the record's texts into
 * the labels, and the buttons wired in Awake close it or lead on. Because the state is static, one
 * class serves several popup names and holds one offer at a time.
 */
#include "ui/NotEnoughPopup.h"

#include "platform/ZorvelSdk.h"
#include "ui/FindWidget.h"
#include "ui/FreeRewardManager.h"
#include "ui/RewardedVideo.h"
#include "ui/UIConfiguration.h"
#include "ui/UIScreenController.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace lanebound {

// The record and the name are stored before the push, because Show reads the record and closing
// needs the name.
void NotEnoughPopup::Offer(const PurchaseHandler::PopupData& data, const std::string& popupName) {
    _current = data;
    _shownName = popupName;
    if (UIScreenController* screens = UIScreenController::Instance()) screens->PushPopup(popupName);
}

void NotEnoughPopup::GrantFreeReward() {
    FreeRewardManager* gifts = FreeRewardManager::Instance();
    if (!gifts) return;
    const bool coins = _current.isCoins;
    // A record with isCoins set earns the coin gift and its amount; all others earn keys. The
    // callback removes the popup by the name stored when it runs.
    gifts->SetFreeRewardType(coins ? FreeRewardType::viewcoins : FreeRewardType::viewkeys,
                             coins ? UIConfiguration::FreeViewCoinReward() : UIConfiguration::FreeViewKeyReward(), false,
                             false,
                             [] {
                                 if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(_shownName);
                             },
                             nullptr);
}

void NotEnoughPopup::Awake() {
    _title = FindWidget<engine::UILabel>(*this, "Box/Title");
    _description = FindWidget<engine::UILabel>(*this, "Box/Description");
    _ok = FindWidget<engine::UIButton>(*this, "Box/Ok");
    OnButtonClick(_ok, [this] { Close(); });
    OnButtonClick(FindWidget<engine::UIButton>(*this, "Box/Buy"), [this] {
        // The notice is removed first, so it does not stay up along with the shop.
        Close();
        if (UIScreenController* screens = UIScreenController::Instance()) screens->PushPopup("ShopPopup");
    });
    OnButtonClick(FindWidget<engine::UIButton>(*this, "Box/Chest"), [this] {
        Close();
        if (UIScreenController* screens = UIScreenController::Instance()) screens->PushScreen("ChestScreen");
    });
    // Unlike the other buttons this one leaves the popup up; the gift's callback in
    // GrantFreeReward removes it.
    OnButtonClick(FindWidget<engine::UIButton>(*this, "Box/Free"), [] { RequestRewardedVideo(ZorvelSdk::REWARD_NOT_ENOUGH); });
}

void NotEnoughPopup::Show() {
    UIBaseScreen::Show();
    if (_title) _title->text = _current.popupTitle;
    if (_description) _description->text = _current.popupDescription;
}

void NotEnoughPopup::Close() {
    // Removes by name, so a different popup in front is not the one closed.
    if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(_shownName);
}

} // namespace lanebound
