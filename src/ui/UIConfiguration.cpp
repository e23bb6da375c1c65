/*
 * Hands out the free-video gift amounts through static getters, so callers need no null check of
 * their own: a scene without a configuration gives 100 coins and 1 key.
 */
#include "ui/UIConfiguration.h"

#include "engine/scene/InstanceCache.h"

namespace lanebound {

UIConfiguration* UIConfiguration::Instance() {
    static engine::InstanceCache<UIConfiguration> cache;
    return cache.Get();
}

int UIConfiguration::FreeViewCoinReward() {
    UIConfiguration* config = Instance();
    return config ? config->freeViewCoinReward : DEFAULT_FREE_VIEW_COIN_REWARD;
}

int UIConfiguration::FreeViewKeyReward() {
    UIConfiguration* config = Instance();
    return config ? config->freeViewKeyReward : DEFAULT_FREE_VIEW_KEY_REWARD;
}

} // namespace lanebound
