#include "platform/ZorvelSdk.h"

#include "engine/core/Log.h"

namespace lanebound {

ZorvelSdk& ZorvelSdk::Instance() {
    static ZorvelSdk sdk;
    return sdk;
}

void ZorvelSdk::ShowRewardAd(int rewardId) {
    RewardCurID = rewardId;
    // No host activity in this build.
    engine::Log::Info("jo is  null!");
}

} // namespace lanebound
