// Requests to the host by method name; the listener holds what the host has reported so far.
#include "platform/ZorvelSdk.h"

#include "platform/AdvertHost.h"
#include "platform/ZorvelSdkListener.h"

#include "engine/core/Log.h"
#include "engine/scene/InstanceCache.h"

namespace lanebound {

ZorvelSdk& ZorvelSdk::Instance() {
    static ZorvelSdk sdk;
    return sdk;
}

namespace {
// The listener if there is one: a request never makes it (making it binds the host).
ZorvelSdkListener* ExistingListener() {
    static engine::InstanceCache<ZorvelSdkListener> cache;
    return cache.Get();
}
} // namespace

void ZorvelSdk::Init() { ZorvelSdkListener::Instance(); }

void ZorvelSdk::CallHost(const char* method) {
    if (!_host) {
        engine::Log::Info("jo is  null!");
        return;
    }
    _host->Call(method);
}

void ZorvelSdk::ShowAd(const std::string& /*tag*/) { CallHost("ShowInterAD"); }

void ZorvelSdk::ShowRewardAd(int rewardId) {
    RewardCurID = rewardId;
    // A loaded video plays once; the host reports the next one when it has it.
    if (ZorvelSdkListener* listener = ExistingListener()) listener->rewardAdLoaded = false;
    CallHost("ShowRewardAD");
}

bool ZorvelSdk::HasRewardAd() {
    const ZorvelSdkListener* listener = ExistingListener();
    if (listener && listener->rewardAdLoaded) return true;
    CallHost("LoadRewardAd");
    return false;
}

void ZorvelSdk::ShowBanner() { CallHost("ShowBanner"); }

void ZorvelSdk::CloseBanner() { CallHost("HideBanner"); }

void ZorvelSdk::HideSplash() { CallHost("stopSplash"); }

void ZorvelSdk::Rate() {
    if (!_host) {
        engine::Log::Info("jo is  null!");
        return;
    }
    _host->OpenUrl(storeUrl);
}

} // namespace lanebound
