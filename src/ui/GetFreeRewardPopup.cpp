/*
 * Shows the free-reward service's current gift and settles it once. Show reads the gift, fills the
 * labels and sets _showing; either button then leads to Finish, which collects or closes through
 * the service and removes the popup. A collected video gift also gets a notice with its amount.
 * Awake must have run first, since it finds the widgets and wires the buttons.
 */
#include "ui/GetFreeRewardPopup.h"

#include "platform/ZorvelSdk.h"
#include "ui/FindWidget.h"
#include "ui/FreeRewardManager.h"
#include "ui/UIScreenController.h"
#include "ui/UISliderInController.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace lanebound {

namespace {

const char* KindText(FreeRewardType type) {
    switch (type) {
    case FreeRewardType::coins:
    case FreeRewardType::viewcoins: return "coins";
    case FreeRewardType::keys:
    case FreeRewardType::viewkeys: return "gems";
    case FreeRewardType::doublecoins: return "double coins";
    case FreeRewardType::headsprint: return "head starts";
    case FreeRewardType::scorebooster: return "score boosters";
    case FreeRewardType::characterToken: return "character tokens";
    case FreeRewardType::cm: return "magnet tokens";
    case FreeRewardType::dc: return "double coins tokens";
    case FreeRewardType::ds: return "double score tokens";
    case FreeRewardType::fp: return "flypack tokens";
    case FreeRewardType::notset: return "";
    }
    // Reached only by a value outside the listed kinds; it yields an empty text, as notset does.
    return "";
}

// The gifts a watched video pays into the balance.
bool IsVideoPayout(FreeRewardType type) {
    return type == FreeRewardType::viewcoins || type == FreeRewardType::viewkeys || type == FreeRewardType::doublecoins;
}

} // namespace

void GetFreeRewardPopup::Awake() {
    _title = FindWidget<engine::UILabel>(*this, "Box/Title");
    _amount = FindWidget<engine::UILabel>(*this, "Box/Amount");
    _kind = FindWidget<engine::UILabel>(*this, "Box/Kind");
    _collect = FindWidget<engine::UIButton>(*this, "Box/Collect");
    _close = FindWidget<engine::UIButton>(*this, "Box/Close");
    OnButtonClick(_collect, [this] { Finish(true); });
    OnButtonClick(_close, [this] { Finish(false); });
}

void GetFreeRewardPopup::Show() {
    UIBaseScreen::Show();
    FreeRewardManager* gifts = FreeRewardManager::Instance();
    const auto* data = gifts && gifts->Current() ? &*gifts->Current() : nullptr;
    // Without a gift the screen still opens, but its labels keep their old text and Finish ignores
    // both buttons.
    _showing = data != nullptr;
    if (!data) return;
    if (data->showAd) ZorvelSdk::Instance().ShowAd("FreeReward");
    if (_title) _title->text = "Rewards";
    if (_amount) _amount->text = "X" + std::to_string(data->num);
    // A notset gift leaves the kind label as it was instead of blanking it.
    if (_kind && data->type != FreeRewardType::notset) _kind->text = KindText(data->type);
    if (_close) _close->gameObject().SetActive(data->useCloseBtn);
    UIScreenController* screens = UIScreenController::Instance();
    const bool overGameOver = screens && screens->GetTopScreenName() == "EndlessGameoverUI";
    if (engine::Transform* box = transform().Find("Box")) box->SetLocalPosition({0.0f, overGameOver ? 0.0f : 30.0f, 0.0f});
}

void GetFreeRewardPopup::Hide() {
    UIBaseScreen::Hide();
    _showing = false;
}

void GetFreeRewardPopup::Finish(bool collect) {
    // Clicks while no gift shows are ignored.
    if (!_showing) return;
    // Cleared before the service is called, so a second click cannot collect the same gift again.
    _showing = false;
    FreeRewardManager* gifts = FreeRewardManager::Instance();
    if (gifts) {
        if (collect) {
            const auto& gift = gifts->Current();
            // Kind and amount are copied before Collect, so the notice does not depend on what the
            // service holds afterwards.
            const FreeRewardType type = gift ? gift->type : FreeRewardType::notset;
            const int amount = gift ? gift->num : 0;
            // Collect stands first in the condition, so it runs for every kind; the later tests
            // decide only about the notice. A viewkeys gift of 5 gives "+5 gems".
            if (gifts->Collect() && IsVideoPayout(type) && amount > 0) {
                if (UISliderInController* notices = UISliderInController::Instance()) {
                    notices->OnOfferPaidOut("+" + std::to_string(amount) + (type == FreeRewardType::viewkeys ? " gems" : " coins"));
                }
            }
        } else {
            gifts->Close();
        }
    }
    // The popup goes even when the service is absent or Collect returned false.
    if (UIScreenController* screens = UIScreenController::Instance()) screens->RemovePopup(SCREEN_NAME);
}

} // namespace lanebound
