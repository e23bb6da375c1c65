/*
 * Offers a helmet ride for sale and closes itself when the player has one. Init fills the texts
 * and price from the catalogue, Show writes the balances, and a coin change rewrites them while
 * the popup is enabled. Both buttons close it by removing it from the screen controller, the buy
 * button only if the stock is above zero.
 */
#include "ui/HelmetPopup.h"

#include "profile/GameDataInfo.h"
#include "profile/PurchaseHandler.h"
#include "profile/Upgrades.h"
#include "ui/UIScreenController.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace lanebound {

void HelmetPopup::Awake() {
    OnButtonClick(buyButton, [] {
        // The rides are added with the payment; the popup closes once there is one to ride.
        PurchaseHandler::Instance().PurchaseHelmet(1, nullptr);
        UIScreenController* screens = UIScreenController::Instance();
        if (screens && GameDataInfo::Instance().GetUpgradeAmount(PropType::helmet) > 0) screens->RemovePopup(SCREEN_NAME);
    });
    OnButtonClick(closeButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(SCREEN_NAME);
    });
}

void HelmetPopup::Init() {
    UIBaseScreen::Init();
    const Upgrade* helmet = Upgrades::Find(PropType::helmet);
    // Without a catalogue entry the labels keep the text they already have.
    if (!helmet) return;
    if (titleLabel) titleLabel->text = helmet->GetName();
    if (descriptionLabel) descriptionLabel->text = helmet->description;
    if (secondLineLabel) secondLineLabel->text = helmet->chestDescription;
    if (priceLabel) priceLabel->text = std::to_string(helmet->getPrice(0));
}

void HelmetPopup::Show() {
    UIBaseScreen::Show();
    // The event reports only changes, so the balances are also written on opening.
    ShowBalances();
}

void HelmetPopup::OnEnable() {
    _coinsHandle = GameDataInfo::Instance().onCoinsChanged.Subscribe([this] { ShowBalances(); });
}

void HelmetPopup::OnDisable() { GameDataInfo::Instance().onCoinsChanged.Unsubscribe(&_coinsHandle); }

void HelmetPopup::ShowBalances() {
    const GameDataInfo& profile = GameDataInfo::Instance();
    if (coinLabel) coinLabel->text = std::to_string(profile.amountOfCoins());
    if (keyLabel) keyLabel->text = std::to_string(profile.amountOfKeys());
}

} // namespace lanebound
