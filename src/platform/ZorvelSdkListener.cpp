#include "platform/ZorvelSdkListener.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"

namespace lanebound {

ZorvelSdkListener* ZorvelSdkListener::Instance() {
    static engine::InstanceCache<ZorvelSdkListener> cache;
    if (ZorvelSdkListener* found = cache.Get()) return found;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    engine::GameObject& object = world->CreateGameObject("ZorvelSdkListener");
    world->DontDestroyOnLoad(object);
    ZorvelSdkListener& made = object.AddComponent<ZorvelSdkListener>();
    cache.Set(&made);
    return &made;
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
