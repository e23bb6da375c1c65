// Pending rewards: identities, queueing order and the celebration popup's view of the list.
#include "profile/RewardManager.h"

#include "profile/GameDataInfo.h"
#include "profile/ProfileClock.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace lanebound {

namespace {

// The clock in 100 ns ticks plus a random part, so two records made in one second still differ.
std::int64_t NewUid() {
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(ProfileClock::UtcNow().time_since_epoch()).count() / 100;
    return static_cast<std::int64_t>(ticks) + engine::Random::Shared().Range(0, std::numeric_limits<int>::max());
}

} // namespace

void RewardManager::AddRewardToUnlock(CelebrationReward& reward, bool /*shouldSaveToDisk*/) {
    if (reward.celebrationRewardOrigin == CelebrationRewardOrigin::Notset ||
        reward.rewardType == CelebrationRewardType::_notset) {
        engine::Log::Warning("RewardManager You can't add a not set rewardAmount to unlock");
        return;
    }
    // A celebration is always kept on the disk, so an unlock is celebrated after a restart too.
    AddToUnlock(reward, true);
}

void RewardManager::AddToUnlock(CelebrationReward& reward, bool shouldSaveToDisk) {
    GameDataInfo& profile = GameDataInfo::Instance();
    const auto& pending = profile.pendingRewards();
    const bool known = reward.Uid >= 1 &&
                       std::any_of(pending.begin(), pending.end(), [&](const CelebrationReward& r) { return r.Uid == reward.Uid; });
    if (known) return;
    reward.Uid = NewUid();
    profile.AddPendingReward(reward);
    if (shouldSaveToDisk) profile.SaveIfDirty();
}

std::vector<CelebrationReward> RewardManager::GetRewardsToUnlockForCelebration() {
    const GameDataInfo& profile = GameDataInfo::Instance();
    if (!profile.lastAddedReward || canShowMultipleQueuedCelebrations) return profile.pendingRewards();
    return {*profile.lastAddedReward};
}

int RewardManager::rewardsToUnlockCount() { return static_cast<int>(GameDataInfo::Instance().pendingRewards().size()); }

void RewardManager::RewardPayedOut(const CelebrationReward& reward) { GameDataInfo::Instance().RemovePendingReward(reward); }

} // namespace lanebound
