/*
 * Checks the network, then whether a video is ready, and requests it only when both hold.
 */
#include "ui/RewardedVideo.h"

#include "platform/ZorvelSdk.h"
#include "ui/UIScreenController.h"
#include "ui/UISliderInController.h"

#include "engine/core/Log.h"

namespace lanebound {

bool RequestRewardedVideo(int rewardId) {
    UIScreenController* screens = UIScreenController::Instance();
    // With no screen controller the network check is skipped and the ad's readiness alone decides.
    if (screens && !screens->CheckNetwork()) {
        screens->PushPopup("NoNetworkPopup");
        return false;
    }
    if (!ZorvelSdk::Instance().HasRewardAd()) {
        engine::Log::Warning(UISliderInController::NET_ERROR);
        if (UISliderInController* notices = UISliderInController::Instance()) notices->OnNetErrorPickedUp();
        return false;
    }
    ZorvelSdk::Instance().ShowRewardAd(rewardId);
    // Means requested, not watched: the reward is not granted here.
    return true;
}

} // namespace lanebound
