// The profile's pending-reward list: the celebrations waiting to be shown, kept in the save file.
#include "profile/GameDataInfo.h"

#include <algorithm>

namespace lanebound {

// The list stays free of repeated Uids, and new entries go in front of the first NewHighScore one.
// With [A, H], where H is a high score, adding B gives [A, B, H]; with no high score, find_if
// returns end and B is appended.
void GameDataInfo::AddPendingReward(const CelebrationReward& reward) {
    // Set before the duplicate check, so a repeated Uid still replaces it.
    lastAddedReward = reward;
    auto same = [&](const CelebrationReward& r) { return r.Uid == reward.Uid; };
    if (std::any_of(_pendingRewards.begin(), _pendingRewards.end(), same)) return;
    auto highScore = std::find_if(_pendingRewards.begin(), _pendingRewards.end(), [](const CelebrationReward& r) {
        return r.celebrationRewardOrigin == CelebrationRewardOrigin::NewHighScore;
    });
    _pendingRewards.insert(highScore, reward);
    _dirty = true;
}

void GameDataInfo::RemovePendingReward(const CelebrationReward& reward) {
    auto it = std::find_if(_pendingRewards.begin(), _pendingRewards.end(),
                           [&](const CelebrationReward& r) { return r.Uid == reward.Uid; });
    // An unknown Uid changes nothing, not even lastAddedReward.
    if (it == _pendingRewards.end()) return;
    _pendingRewards.erase(it);
    if (lastAddedReward && lastAddedReward->Uid == reward.Uid) lastAddedReward.reset();
    _dirty = true;
}

} // namespace lanebound
