// The pending-reward queue: identities, the order unlocks and high scores are celebrated in, the
// celebration popup's view of the list, and records that survive a restart.
#include "ProfileTestSupport.h"

#include "profile/RewardManager.h"

namespace profile_test {
namespace {

CelebrationReward Record(CelebrationRewardOrigin origin, CelebrationRewardType type) {
    CelebrationReward reward;
    reward.ResetToDefaultValues();
    reward.celebrationRewardOrigin = origin;
    reward.rewardType = type;
    return reward;
}

class RewardManagerTest : public ProfileTest {
protected:
    RewardManagerTest() {
        GameDataInfo::UseFolder(folder());
        RewardManager::canShowMultipleQueuedCelebrations = false;
    }
    ~RewardManagerTest() override { GameDataInfo::Unload(); }
    GameDataInfo& profile() { return GameDataInfo::Instance(); }
};

TEST_F(RewardManagerTest, UnlocksQueueBeforeHighScoresAndTheSameRecordQueuesOnce) {
    CelebrationReward best = Record(CelebrationRewardOrigin::NewHighScore, CelebrationRewardType::highscore);
    CelebrationReward hex = Record(CelebrationRewardOrigin::CharacterUnlock, CelebrationRewardType::character);
    hex.characterType = Characters::CharacterType::hex;
    CelebrationReward titan = Record(CelebrationRewardOrigin::HelmetUnlock, CelebrationRewardType::helmet);
    titan.helmType = Helmets::HelmType::titan;
    RewardManager::AddRewardToUnlock(best);
    RewardManager::AddRewardToUnlock(hex);
    RewardManager::AddRewardToUnlock(titan);
    RewardManager::AddRewardToUnlock(hex);
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 3);
    const auto& pending = profile().pendingRewards();
    EXPECT_EQ(pending[0].Uid, hex.Uid);
    EXPECT_EQ(pending[1].Uid, titan.Uid);
    EXPECT_EQ(pending[2].Uid, best.Uid);
    EXPECT_GT(hex.Uid, 0);
    EXPECT_NE(hex.Uid, titan.Uid);

    // The popup sees the record added last, or all of them while several may show.
    ASSERT_EQ(RewardManager::GetRewardsToUnlockForCelebration().size(), 1u);
    EXPECT_EQ(RewardManager::GetRewardsToUnlockForCelebration()[0].Uid, titan.Uid);
    RewardManager::canShowMultipleQueuedCelebrations = true;
    EXPECT_EQ(RewardManager::GetRewardsToUnlockForCelebration().size(), 3u);

    RewardManager::RewardPayedOut(titan);
    RewardManager::RewardPayedOut(titan);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 2);
    EXPECT_FALSE(profile().lastAddedReward.has_value());
}

TEST_F(RewardManagerTest, ARecordWithoutOriginOrTypeIsRefused) {
    for (CelebrationReward reward : {Record(CelebrationRewardOrigin::Notset, CelebrationRewardType::character),
                                     Record(CelebrationRewardOrigin::CharacterUnlock, CelebrationRewardType::_notset)}) {
        RewardManager::AddRewardToUnlock(reward);
    }
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
}

TEST_F(RewardManagerTest, AQueuedCelebrationIsOnTheDiskAtOnceAndSurvivesARestart) {
    CelebrationReward hex = Record(CelebrationRewardOrigin::CharacterUnlock, CelebrationRewardType::character);
    hex.characterType = Characters::CharacterType::hex;
    hex.characterThemeIndex = 1;
    RewardManager::AddRewardToUnlock(hex);
    ASSERT_FALSE(profile().dirty());
    profile().FlushSaves();
    // The game is killed here: the next launch still has the record to celebrate.
    GameDataInfo::Unload();
    GameDataInfo::UseFolder(folder());
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(profile().pendingRewards()[0], hex);
}

} // namespace
} // namespace profile_test
