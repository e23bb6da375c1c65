// Pays out what a watched rewarded video earned, by its reward id: free coins or keys through the
// free-reward popup, a revive, the advert helmet and the advert character. The payout comes 0.1 s
// of game time after the video finished.
#pragma once

#include "engine/routines/Routine.h"

namespace lanebound {

class AdvertRewardDispatch {
public:
    static constexpr float DELAY = 0.1f; // s of game time

    // Remembers the reward id; the routine pays the id remembered last DELAY later, then forgets it.
    // A second video finishing within the delay therefore replaces the first one's reward.
    engine::Routine DispatchLater(int rewardId);
    // Pays the reward for `rewardId` at once; ids this dispatch does not pay do nothing.
    void Dispatch(int rewardId);
    // The remembered id still to be paid; -1 when none.
    int PendingId() const { return _id; }

private:
    engine::Routine DispatchPendingAfterDelay();
    void RewardCharacterVideo();

    int _id = -1;
};

} // namespace lanebound
