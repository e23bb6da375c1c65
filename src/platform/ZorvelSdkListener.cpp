#include "platform/ZorvelSdkListener.h"

#include "platform/SceneSingleton.h"

#include "engine/core/Log.h"

namespace lanebound {

ZorvelSdkListener* ZorvelSdkListener::Instance() {
    static engine::InstanceCache<ZorvelSdkListener> cache;
    return FindOrCreateSingleton(cache, "ZorvelSdkListener", true);
}

void ZorvelSdkListener::AdCallBack(const std::string& data) {
    engine::Log::Info("newsdk Call Back=====" + data);
    const int rewardId = ZorvelSdk::Instance().RewardCurID;
    if (data == "RewardAdShowFinished") {
        OnAdEvent.Invoke(ZorvelSdk::AdEventType::RewardAdShowFinished, rewardId, "");
    } else if (data == "RewardAdLoaded") {
        rewardAdLoaded = true;
        OnAdEvent.Invoke(ZorvelSdk::AdEventType::RewardAdLoaded, rewardId, "");
    } else if (data == "AdLoaded") {
        OnAdEvent.Invoke(ZorvelSdk::AdEventType::AdLoaded, 0, "");
    }
}

} // namespace lanebound
