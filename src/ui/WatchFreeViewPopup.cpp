/*
 * Decides what a tap on the watch button leads to, in a fixed order: the network check, then a
 * ready video, then the error notice. Of these, only the missing network leaves this popup open,
 * with another pushed over it.
 */
#include "ui/WatchFreeViewPopup.h"

#include "platform/ZorvelSdk.h"
#include "ui/UIScreenController.h"
#include "ui/UISliderInController.h"

namespace lanebound {

void WatchFreeViewPopup::Awake() {
    OnButtonClick(watchButton, [this] { OnFreeViewClick(); });
    OnButtonClick(closeButton, [] {
        if (UIScreenController* screens = UIScreenController::Instance()) screens->ClosePopup();
    });
}

void WatchFreeViewPopup::OnFreeViewClick() {
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return;
    if (!screens->CheckNetwork()) {
        screens->PushPopup("NoNetworkPopup");
        return;
    }
    if (ZorvelSdk::Instance().HasRewardAd()) {
        // ClosePopup names no popup, so it comes before the ad request rather than after it.
        screens->ClosePopup();
        ZorvelSdk::Instance().ShowRewardAd(ZorvelSdk::REWARD_FREE_VIDEO);
        return;
    }
    if (UISliderInController* notices = UISliderInController::Instance()) notices->OnNetErrorPickedUp();
    screens->ClosePopup();
}

} // namespace lanebound
