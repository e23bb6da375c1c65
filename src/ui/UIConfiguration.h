// Tunable values of the user interface that other systems read (the free-video gift amounts).
#pragma once

#include "engine/scene/Component.h"

namespace lanebound {

class UIConfiguration : public engine::Component {
public:
    static constexpr int DEFAULT_FREE_VIEW_COIN_REWARD = 100;
    static constexpr int DEFAULT_FREE_VIEW_KEY_REWARD = 1;

    // The scene's configuration, found on first use and cached; nullptr when the scene has none.
    static UIConfiguration* Instance();
    // The configured amounts, or the defaults when the scene has no configuration.
    static int FreeViewCoinReward();
    static int FreeViewKeyReward();

    int freeViewCoinReward = DEFAULT_FREE_VIEW_COIN_REWARD;
    int freeViewKeyReward = DEFAULT_FREE_VIEW_KEY_REWARD;
};

} // namespace lanebound
