/*
 * Presents the finished race and sells one doubling of its coins for a watched video. Show reads
 * the results and the banked coins from RaceManager and resets the offer; OnDoubleClick only
 * starts the video, and the payment comes later through the advert event subscribed in Awake.
 * _coins and _doubled carry the offer between those steps, so it is paid at most once per showing.
 */
#include "ui/RaceGameOverScreen.h"

#include "game/RaceManager.h"
#include "platform/ZorvelSdk.h"
#include "platform/ZorvelSdkListener.h"
#include "profile/GameDataInfo.h"
#include "ui/RaceGameOverCell.h"
#include "ui/UIScreenController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <cstdlib>

namespace lanebound {

namespace {
const char* const PLACE_TEXT[] = {"1ST", "2ND", "3RD"};
} // namespace

void RaceGameOverScreen::Awake() {
    // The label's own colour is saved here because a payment recolours it and the next Show has to
    // restore it.
    if (coinLbl) coinLabelColor = coinLbl->color;
    OnButtonClick(doubleCollider, [this] { OnDoubleClick(); });
    OnButtonClick(againButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->PushScreen("SearchingUI");
    });
    OnButtonClick(menuButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->PushScreen("FrontUI");
    });
    if (ZorvelSdkListener* listener = ZorvelSdkListener::Instance()) {
        _advertHandle = listener->OnAdEvent.Subscribe([this](ZorvelSdk::AdEventType type, int rewardId, const std::string&) {
            // The event also reports other adverts, so the kind, the reward id and this screen
            // being active must all match before coins are paid.
            if (type == ZorvelSdk::AdEventType::RewardAdShowFinished && rewardId == ZorvelSdk::REWARD_RACE_DOUBLING && isActive()) {
                PayDoubledCoins();
            }
        });
    }
}

void RaceGameOverScreen::OnDestroy() {
    // The subscribed callback captures `this`, so it must not outlive the screen.
    if (ZorvelSdkListener* listener = ZorvelSdkListener::Instance()) listener->OnAdEvent.Unsubscribe(&_advertHandle);
    UIBaseScreen::OnDestroy();
}

void RaceGameOverScreen::Show() {
    UIBaseScreen::Show();
    const RaceManager* race = RaceManager::Instance();
    // With no race the coins are 0 and the result list is empty, which clears the rows and
    // switches the offer off.
    _coins = race ? race->CoinsBanked() : 0;
    _doubled = false;
    RaceGameOverCell* rows[] = {one, two, three};
    int place = 0;
    const std::vector<RaceManager::Result> none;
    const std::vector<RaceManager::Result>& results = race ? race->Results() : none;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!rows[i]) continue;
        rows[i]->gameObject().SetActive(i < results.size());
        if (i >= results.size()) {
            // The figure is an object apart from the row, so a row without a result has it hidden
            // explicitly.
            rows[i]->ClearModel();
            continue;
        }
        const RaceManager::Result& result = results[i];
        // The player's row in the look the player runs in; the opponents' records keep no look.
        const int theme = result.mine ? GameDataInfo::Instance().currentThemeIndex() : 0;
        rows[i]->Set(result.finishMs, "flag", result.name, std::atoi(result.character.c_str()), theme, result.mine);
        if (result.mine) place = static_cast<int>(i);
    }
    if (medalSpr) medalSpr->spriteName = medalSprName[static_cast<std::size_t>(place)];
    if (mineMedalLbl) mineMedalLbl->text = PLACE_TEXT[place];
    UpdateDoubleCoinLabels();
    SetDoubleView(_coins > 0);
}

void RaceGameOverScreen::Hide() {
    UIBaseScreen::Hide();
    for (RaceGameOverCell* row : {one, two, three}) {
        if (row) row->ClearModel();
    }
}

// Switching off both blocks presses and dims the button's widgets to 0.4; switching on restores
// full alpha, which matters after an earlier payment.
void RaceGameOverScreen::SetDoubleView(bool active) {
    if (!doubleCollider) return;
    doubleCollider->interactable = active;
    for (engine::UIWidget* widget : doubleCollider->gameObject().GetComponentsInChildren<engine::UIWidget>(true)) {
        widget->alpha = active ? 1.0f : 0.4f;
    }
}

void RaceGameOverScreen::UpdateDoubleCoinLabels() {
    if (!coinLbl) return;
    coinLbl->color = coinLabelColor;
    coinLbl->text = "+" + std::to_string(_coins);
}

void RaceGameOverScreen::OnDoubleClick() {
    if (_doubled) return;
    UIScreenController* screens = UIScreenController::Instance();
    // The network is checked before the advert, so an offline player gets a notice; when no video
    // is ready the click does nothing.
    if (screens && !screens->CheckNetwork()) {
        screens->PushPopup("NoNetworkPopup");
        return;
    }
    if (ZorvelSdk::Instance().HasRewardAd()) ZorvelSdk::Instance().ShowRewardAd(ZorvelSdk::REWARD_RACE_DOUBLING);
}

void RaceGameOverScreen::PayDoubledCoins() {
    if (_doubled || _coins <= 0) return;
    // Set before paying, so a repeated event stops at the test above.
    _doubled = true;
    // The race's coins were banked already, so only one more share is added: with 120 coins, 120
    // is paid and the label reads "+240". The sum for the label is widened because doubling a
    // large int could overflow.
    GameDataInfo::Instance().AddCoins(_coins);
    if (coinLbl) {
        coinLbl->text = "+" + std::to_string(2 * static_cast<long long>(_coins));
        coinLbl->color = doubleCoinLabelColor;
    }
    SetDoubleView(false);
}

} // namespace lanebound
