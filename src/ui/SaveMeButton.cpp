/*
 * Two ways to pay for a revive. Keys are charged and the run revived within the same tap, while
 * the video path just starts the ad and ReviveGameSuc runs later, when the reward arrives.
 */
#include "ui/SaveMeButton.h"

#include "game/Game.h"
#include "game/Revive.h"
#include "game/SaveMeManager.h"
#include "missions/TasksManager.h"
#include "platform/ZorvelSdk.h"
#include "profile/EconomyLedger.h"
#include "profile/GameDataInfo.h"
#include "ui/SaveMePopup.h"
#include "ui/UIScreenController.h"
#include "ui/UISliderInController.h"

#include "engine/core/Log.h"
#include "engine/net/NetworkStatus.h"
#include "engine/ui/UILabel.h"

#include <string>

namespace lanebound {

namespace {
void MarkButtonClicked() {
    if (Game* game = Game::Instance()) game->wasButtonClicked = true;
}
} // namespace

void SaveMeButton::ShowPrice() {
    if (saveMePrice) saveMePrice->text = std::to_string(SaveMeManager::GetNumberOfKeysToSaveMe());
}

void SaveMeButton::OnClick() {
    MarkButtonClicked();
    // Read once so that the check, the charge and the mission count agree; ReviveGameSuc raises
    // the price afterwards.
    const int price = SaveMeManager::GetNumberOfKeysToSaveMe();
    GameDataInfo& profile = GameDataInfo::Instance();
    // Too few keys: the offer stays up and its clock keeps running.
    if (profile.amountOfKeys() < price) return;
    // A named local, so it lives until the method returns and is in place while the keys are
    // taken.
    EconomyLedger::Source source("revive");
    profile.AddKeys(-price);
    TasksManager::Instance().PlayerDidThis(TaskTarget::SpendKeys, price);
    ReviveGameSuc();
}

void SaveMeButton::WatchVideoOnClick() {
    MarkButtonClicked();
    UIScreenController* screens = UIScreenController::Instance();
    const auto* network = world().FindService<engine::NetworkStatus>();
    // Without a screen controller the network service is asked directly, and if there is none
    // either, the device counts as online.
    const bool online = screens ? screens->CheckNetwork() : !network || network->IsReachable();
    if (!online) {
        if (screens) screens->PushPopup("NoNetworkPopup");
        return;
    }
    if (ZorvelSdk::Instance().HasRewardAd()) {
        // Comes before the ad request: the popup reacts to the ad's closing only while it is
        // marked as playing, and this mark also stops the offer's clock.
        if (saveMePopup) saveMePopup->VideoStarted();
        ZorvelSdk::Instance().ShowRewardAd(ZorvelSdk::REWARD_REVIVE);
        return;
    }
    engine::Log::Warning(UISliderInController::NET_ERROR);
    if (UISliderInController* notices = UISliderInController::Instance()) notices->OnNetErrorPickedUp();
}

// Called by the keys path and, for a watched video, by Game's reward dispatch. Only the offer
// itself is closed: a popup queued behind it stays.
void SaveMeButton::ReviveGameSuc() {
    SaveMePopup::SetPauseButtonVisibility(true);
    UIScreenController* screens = UIScreenController::Instance();
    if (Revive* revive = Revive::Instance()) revive->SendRevive();
    SaveMeManager::IncrementNumberOfUsedKeys();
    if (screens) screens->RemovePopup(SaveMePopup::SCREEN_NAME);
    // Removing the name from the queue is not enough for a popup that follows the queue itself:
    // Hide stops its clock at once and lifts a time freeze it still holds.
    if (SaveMePopup* popup = SaveMePopup::Instance()) popup->Hide();
}

} // namespace lanebound
