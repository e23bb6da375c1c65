// The text callbacks of the host, turned into advert events with the current reward id.
#include "platform/ZorvelSdkListener.h"

#include "platform/AdvertSimulator.h"
#include "platform/FindOrCreateSingleton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

ZorvelSdkListener* ZorvelSdkListener::Instance() {
    static engine::InstanceCache<ZorvelSdkListener> cache;
    return FindOrCreateSingleton(cache, "ZorvelSdkListener", true);
}

// There is no phone host in this build: our advert simulator stands in for it, on this object.
void ZorvelSdkListener::Awake() {
    AdvertSimulator* host = gameObject().GetComponent<AdvertSimulator>();
    if (!host) host = &gameObject().AddComponent<AdvertSimulator>();
    ZorvelSdk::Instance().Bind(host);
    analyticsEnabled = true;
    analyticsUserId = ANALYTICS_USER_ID;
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
    } else if (data == "AdClosed") {
        // The interstitial is gone: the game resumes and restores its sound.
        OnAdEvent.Invoke(ZorvelSdk::AdEventType::AdClosed, 0, "");
    }
}

} // namespace lanebound
