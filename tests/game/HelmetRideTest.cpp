// The helmet in a real run: the double tap pays for a ride, a crash while riding keeps the run
// going with the runner hopping on in a lane clear of standing trains, and the next crash in the
// cool-down ends it; the run statistics hold the magnet a helmet keeps.
#include "game/RunFlowScene.h"

#include "powerups/CharacterAttachmentCollection.h"
#include "powerups/CoinMagnet.h"
#include "track/TrackPhysics.h"

#include <gtest/gtest.h>

namespace lanebound {
namespace {

using run_test::RunFlowScene;

class HelmetRideTest : public ::testing::Test, public RunFlowScene {
protected:
    void DoubleTap() {
        input().InjectTap(CENTRE);
        Frames(2);
        input().InjectTap(CENTRE);
        Frames(3);
    }
    int Stock() const { return GameDataInfo::Instance().GetUpgradeAmount(PropType::helmet); }
    // A standing train (never hidden by clearing the track) in the lane, from z on.
    void StandingTrain(int lane, float z) {
        Box("Train", "HitTrain", TrackPhysics::PRIORITY_LAYER, {LANE * static_cast<float>(lane - 1), 14.0f, z + 30.0f},
            {16.0f, 28.0f, 60.0f}, false);
    }
};

TEST_F(HelmetRideTest, ADoubleTapStartsARideOnlyWithAHelmetInStock) {
    GameDataInfo::Instance().SetUpgradeAmount(PropType::helmet, 0);
    StartRun();
    DoubleTap();
    EXPECT_FALSE(helmet->isActive);
    GameDataInfo::Instance().SetUpgradeAmount(PropType::helmet, 1);
    DoubleTap();
    EXPECT_TRUE(helmet->isActive);
    EXPECT_EQ(Stock(), 0);
    EXPECT_EQ(missions.Total(TaskTarget::Helmet), 1);
    ASSERT_FALSE(stats->GetActivePowerups().empty());
    EXPECT_EQ(stats->GetActivePowerups().back()->type, PropType::helmet);
    EXPECT_FLOAT_EQ(stats->GetActivePowerups().back()->timeLeft, run_test::TimedStats::DURATION - 4.0f / 60.0f);
}

TEST_F(HelmetRideTest, ACrashWhileRidingIsAbsorbedAndTheNextInTheCoolDownEndsTheRun) {
    GameDataInfo::Instance().SetUpgradeAmount(PropType::helmet, 1);
    StartRun();
    DoubleTap();
    ASSERT_TRUE(helmet->isActive);
    StandingTrain(1, character->z + 3.0f);
    Crash();
    EXPECT_FALSE(endless->isDead);
    Seconds(helmet->WaitForParticlesDelay + 0.1f);
    EXPECT_NE(character->trackIndex, 1) << "hopped on beside the standing train";
    EXPECT_TRUE(character->isJumping);
    Seconds(2.0f);
    EXPECT_TRUE(game->IsInRunningMode());
    EXPECT_FALSE(character->stopColliding);
    EXPECT_TRUE(helmet->isInCooldown);
    EXPECT_EQ(helmet->saves, 1);
    Crash();
    EXPECT_TRUE(endless->isDead);
}

// The tap adds the ride, the runner's move in the same frame crashes, then the ride starts.
TEST_F(HelmetRideTest, ACrashInTheFrameOfTheTapIsTheCrashTheRideTakes) {
    GameDataInfo::Instance().SetUpgradeAmount(PropType::helmet, 1);
    StartRun();
    game->Attachment().Add(*helmet);
    Crash();
    Frames(1);
    EXPECT_FALSE(endless->isDead);
    EXPECT_EQ(helmet->saves, 1);
    EXPECT_EQ(Stock(), 0);
    EXPECT_FALSE(helmet->isActive);
    EXPECT_TRUE(helmet->isInCooldown);
    // Cooling down, a double tap adds no ride, so the next crash ends the run.
    GameDataInfo::Instance().SetUpgradeAmount(PropType::helmet, 1);
    Seconds(2.0f);
    DoubleTap();
    EXPECT_FALSE(game->Attachment().IsActive(*helmet));
    Crash();
    EXPECT_TRUE(endless->isDead);
    EXPECT_EQ(Stock(), 1);
}

// The helmet cancels a stumble as it starts; a second stumble's death then is the crash it takes,
// so the runner is not left standing against what it ran into.
TEST_F(HelmetRideTest, ADoubleStumbleTheHelmetCancelledBurstsIt) {
    GameDataInfo::Instance().SetUpgradeAmount(PropType::helmet, 1);
    StartRun();
    Stumble();
    Stumble();
    DoubleTap();
    EXPECT_FALSE(character->IsStumbling());
    Seconds(0.3f);
    EXPECT_FALSE(endless->isDead);
    EXPECT_EQ(helmet->saves, 1);
    EXPECT_TRUE(helmet->isInCooldown);
}

TEST_F(HelmetRideTest, AMagnetTheHelmetHoldsKeepsItsOwnTimeUntilTheRideEnds) {
    auto& magnet = world().CreateGameObject("Magnet").AddComponent<CoinMagnet>();
    StartRun();
    const auto entry = stats->RegisterPowerup(PropType::coinmagnet);
    helmet->isActive = true;
    magnet.withHelmet = true;
    stats->UpdatePowerupTimes(1.0f);
    EXPECT_FLOAT_EQ(entry->timeLeft, run_test::TimedStats::DURATION);
    helmet->isActive = false;
    magnet.withHelmet = false;
    stats->UpdatePowerupTimes(1.0f);
    EXPECT_FLOAT_EQ(entry->timeLeft, run_test::TimedStats::DURATION - 1.0f);
}

} // namespace
} // namespace lanebound
