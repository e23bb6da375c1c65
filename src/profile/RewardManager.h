// The queue of pending rewards: celebrations (a character or helmet unlocked, a new high score)
// that wait in the profile, across restarts, until the celebration popup has shown them.
#pragma once

#include "profile/CelebrationReward.h"

#include <vector>

namespace lanebound {

class RewardManager {
public:
    // Queues a record whose origin and type are both set (the profile is saved); any other
    // record logs "RewardManager You can't add a not set rewardAmount to unlock" and is dropped.
    static void AddRewardToUnlock(CelebrationReward& reward, bool shouldSaveToDisk = true);
    // Queues the record unless the list already holds its identity; a record not yet queued gets a
    // new identity (written back into `reward`, so queueing it again changes nothing). Saves when asked.
    static void AddToUnlock(CelebrationReward& reward, bool shouldSaveToDisk);
    // The whole pending list while several may show (or nothing was added this launch), else only
    // the record added last.
    static std::vector<CelebrationReward> GetRewardsToUnlockForCelebration();
    static int rewardsToUnlockCount();
    // The record was shown: it leaves the pending list.
    static void RewardPayedOut(const CelebrationReward& reward);

    // Set by the screen controller while a game-over screen may show every queued celebration.
    inline static bool canShowMultipleQueuedCelebrations = false;
};

} // namespace lanebound
