// Receives the platform SDK's text callbacks and raises them as one advert event.
#pragma once

#include "platform/ZorvelSdk.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace lanebound {

class ZorvelSdkListener : public engine::Component {
public:
    // The listener, made on demand on a long-lived object "ZorvelSdkListener".
    static ZorvelSdkListener* Instance();

    // The host's callback text ("RewardAdShowFinished", "RewardAdLoaded", "AdLoaded"; others ignored).
    void AdCallBack(const std::string& data);
    bool rewardAdLoaded = false;

    // (event type, reward id, tag)
    engine::Event<ZorvelSdk::AdEventType, int, const std::string&> OnAdEvent;
};

} // namespace lanebound
