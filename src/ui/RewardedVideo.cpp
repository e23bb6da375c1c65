#include "ui/RewardedVideo.h"

#include "platform/ZorvelSdk.h"
#include "ui/UIScreenController.h"

#include "engine/core/Log.h"

namespace lanebound {

bool RequestRewardedVideo(int rewardId) {
    UIScreenController* screens = UIScreenController::Instance();
    if (screens && !screens->CheckNetwork()) {
        screens->PushPopup("NoNetworkPopup");
        return false;
    }
    if (!ZorvelSdk::Instance().HasRewardAd()) {
        // The in-run notice controller shows this text; until it exists the log carries it.
        engine::Log::Warning("Net Error.");
        return false;
    }
    ZorvelSdk::Instance().ShowRewardAd(rewardId);
    return true;
}

} // namespace lanebound
