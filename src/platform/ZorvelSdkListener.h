// Receives the platform SDK's text callbacks and raises them as one advert event. Made on demand
// on a long-lived object; when made it binds the SDK bridge to the host (here our advert
// simulator) and switches analytics on with a fixed user id.
#pragma once

#include "platform/ZorvelSdk.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace lanebound {

class ZorvelSdkListener : public engine::Component {
public:
    static constexpr const char* ANALYTICS_USER_ID = "5f1c2a9e-7d34-4b1a-9c6e-2e8b0d4f7a13";

    // The listener, made on demand on a long-lived object "ZorvelSdkListener".
    static ZorvelSdkListener* Instance();

    void Awake() override;
    // The host's callback text: "RewardAdShowFinished", "RewardAdLoaded", "AdLoaded", "AdClosed";
    // anything else is ignored.
    void AdCallBack(const std::string& data);

    bool rewardAdLoaded = false;
    bool analyticsEnabled = false;
    std::string analyticsUserId;

    // (event type, reward id, tag)
    engine::Event<ZorvelSdk::AdEventType, int, const std::string&> OnAdEvent;
};

} // namespace lanebound
