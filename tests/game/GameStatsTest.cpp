// Run statistics through real frames: the multiplier, scoring per displayed meter, the pickup
// bonus, power-up timers with the helmet cool-down, the coin conversion and the counters' reports.
#include "game/RunFlowScene.h"

#include "powerups/Flypack.h"
#include "powerups/SpringJump.h"

#include "support/ScopedSubscription.h"

#include <gtest/gtest.h>

namespace lanebound {
namespace {

using run_test::RunFlowScene;
using run_test::TimedStats;

// Unlike the endless manager's fixture, this one adds no component that scores every frame. The
// score changes only through the calls a test makes, which is why exact values can be expected
// even after whole seconds of frames.
class GameStatsTest : public ::testing::Test, public RunFlowScene {
protected:
    GameDataInfo& profile() { return GameDataInfo::Instance(); }
};

struct MultiplierCase {
    int missionSet;
    bool booster;
    bool doubleScore;
    int expected;
};

// The mission set plus one is held between 1 and 30, the booster then adds 5, and doubling comes
// last. Set 2 with both gives (3 + 5) * 2 = 16. Set 40 gives (30 + 5) * 2 = 70, so the limit of 30
// applies before the booster and not to the result.
TEST_F(GameStatsTest, MultiplierClampsAndAddsTheBoosterBeforeDoubling) {
    const MultiplierCase cases[] = {
        {-1, false, false, 1}, {0, false, false, 1}, {40, false, false, 30}, {2, true, true, 16},
        {2, true, false, 8},   {2, false, true, 6},  {40, true, true, 70},
    };
    for (const MultiplierCase& c : cases) {
        profile().SetCurrentMissionSet(c.missionSet);
        stats->SetScoreBoosterActivated(c.booster);
        profile().SetDoubleScore(c.doubleScore);
        EXPECT_EQ(GameStats::ScoreMultiplier(), c.expected) << c.missionSet << " " << c.booster << " " << c.doubleScore;
    }
}

TEST_F(GameStatsTest, BoosterTellsTheMultiplierListeners) {
    int changes = 0;
    // The event belongs to the profile, which outlives this test, while the listener writes to a
    // local variable. The scoped subscription removes it before that variable goes away.
    testing_support::ScopedSubscription listener(profile().onScoreMultiplierChanged, [&] { ++changes; });
    stats->SetScoreBoosterActivated(true);
    EXPECT_EQ(changes, 1);
}

TEST_F(GameStatsTest, AJumpOfTwoDisplayedMetersScoresBothAtOnce) {
    profile().SetCurrentMissionSet(2); // multiplier 3
    StartRun();
    // The first 99 meters are scored up front and their reports cleared, so that what follows
    // shows only the step from 99 to 101.
    stats->meters = 99;
    stats->CalculateScore();
    missions.Clear();
    int changed = 0;
    stats->OnScoreChanged.Subscribe([&] { ++changed; });
    stats->meters = 101;
    stats->CalculateScore();
    EXPECT_EQ(stats->score(), 101 * 3);
    // Two new meters at multiplier 3 arrive as one report of 6, not as two reports of 3, and
    // listeners are told once.
    EXPECT_EQ(missions.Amounts(TaskTarget::Score), std::vector<int>{6});
    EXPECT_EQ(missions.Amounts(TaskTarget::NoJumpsWithoutScore), std::vector<int>{6});
    EXPECT_EQ(changed, 1);
    // No new meter, no score.
    stats->CalculateScore();
    EXPECT_EQ(stats->score(), 101 * 3);
    EXPECT_EQ(changed, 1);
}

TEST_F(GameStatsTest, ScoreNeverGoesBelowZero) {
    stats->SetScore(-40);
    EXPECT_EQ(stats->score(), 0);
    stats->SetScore(1234);
    EXPECT_EQ(stats->score(), 1234);
    stats->ResetScore();
    EXPECT_EQ(stats->score(), 0);
}

TEST_F(GameStatsTest, SamePowerupTwiceRestartsItsTime) {
    StartRun();
    // Registering a power-up does three things at once: it starts the timer, adds the pickup bonus
    // to the score and reports to the missions.
    auto first = stats->RegisterPowerup(PropType::coinmagnet);
    EXPECT_EQ(stats->score(), 30); // pickup bonus at multiplier 1
    Seconds(4.0f);
    EXPECT_NEAR(first->timeLeft, TimedStats::DURATION - 4.0f, 0.05f);
    auto second = stats->RegisterPowerup(PropType::coinmagnet);
    // The second pickup takes the place of the first entry instead of joining it or adding to its
    // time. The pointer held in first no longer stands for an active power-up after this.
    ASSERT_EQ(stats->GetActivePowerups().size(), 1u);
    EXPECT_EQ(stats->GetActivePowerups()[0], second);
    EXPECT_FLOAT_EQ(second->timeLeft, TimedStats::DURATION);
    EXPECT_EQ(missions.Amounts(TaskTarget::ActivePowerups), (std::vector<int>{1, 1}));
    // It runs out after its full duration from the second pickup.
    Seconds(TimedStats::DURATION + 0.1f);
    EXPECT_TRUE(stats->GetActivePowerups().empty());
}

TEST_F(GameStatsTest, HelmetCoolsDownOnlyOutsideTheFlypackAndTheSpringJump) {
    auto& flypack = world().CreateGameObject("Flypack").AddComponent<Flypack>();
    auto& springJump = world().CreateGameObject("SpringJump").AddComponent<SpringJump>();
    game->flypack = &flypack;
    game->springJump = &springJump;
    StartRun();
    stats->RegisterPowerup(PropType::helmet);
    // Removing the helmet does not drop its entry. It stays in the list with no time left and
    // carries the cool-down, which is why the list still has an element to check below.
    stats->RemoveHoverHelmPowerup();
    std::vector<float> cooling;
    stats->OnHelmetInCooling.Subscribe([&](float progress) { cooling.push_back(progress); });
    // Flying or on springs: the helmet's time stands.
    for (CharacterState* airborne : {static_cast<CharacterState*>(&flypack), static_cast<CharacterState*>(&springJump)}) {
        game->ChangeState(airborne);
        // The timers are stepped by hand with a whole second each, so a cool-down that wrongly ran
        // in the air would leave a report behind.
        stats->UpdatePowerupTimes(1.0f);
    }
    EXPECT_TRUE(cooling.empty());
    EXPECT_FLOAT_EQ(stats->GetActivePowerups()[0]->timeLeft, 0.0f);
    game->ChangeState(running);
    // Running: it cools down from 1 to 0 over the helmet's particle wait + 5 s, then the helmet is
    // free again.
    helmet->isInCooldown = true;
    const float coolDown = helmet->WaitForParticlesDelay + GameStats::HELMET_COOL_DOWN;
    Seconds(2.0f);
    ASSERT_FALSE(cooling.empty());
    EXPECT_LT(cooling.front(), 1.0f);
    // Progress is the share of the cool-down still to go. Without any particle wait, 2 s would
    // leave 1 - 2/5 = 0.6; a longer wait leaves more.
    EXPECT_NEAR(cooling.back(), 1.0f - 2.0f / coolDown, 0.02f);
    EXPECT_TRUE(helmet->isInCooldown);
    // The extra 0.2 s carries the helmet past its end, where the entry disappears and the helmet's
    // own flag is cleared together. The last progress reported must not fall below zero.
    Seconds(coolDown - 2.0f + 0.2f);
    EXPECT_TRUE(stats->GetActivePowerups().empty());
    EXPECT_FALSE(helmet->isInCooldown);
    EXPECT_GE(cooling.back(), 0.0f);
}

TEST_F(GameStatsTest, CoinsAreConvertedAtTwiceTheRawMultiplier) {
    profile().SetCurrentMissionSet(3);
    stats->SetScoreBoosterActivated(true); // the booster does not count for coins
    // Mission set 3 gives a raw multiplier of 4, so 10 coins are worth 10 * 4 * 2 = 80. Counting
    // the booster would make it 10 * 9 * 2 = 180.
    EXPECT_EQ(GameStats::CoinToScoreConversion(10), 80);
}

TEST_F(GameStatsTest, PickupBonusOnlyForPowerupsLettersAndSilverChests) {
    const std::pair<PropType, int> cases[] = {
        {PropType::flypack, 30},  {PropType::doubleCoins, 30}, {PropType::letters, 30}, {PropType::sliverChest, 30},
        {PropType::helmet, 0},    {PropType::gem, 0},          {PropType::goldChest, 0},
    };
    for (const auto& [type, points] : cases) {
        // Score and reports are both cleared for every case, so a type that earns nothing cannot
        // pass on points left by the one before it.
        stats->ResetScore();
        missions.Clear();
        stats->AddScoreForPickup(type);
        EXPECT_EQ(stats->score(), points) << static_cast<int>(type);
    }
    // A letter is no power-up: it keeps the power-up-free mission going.
    missions.Clear();
    stats->AddScoreForPickup(PropType::letters);
    EXPECT_EQ(missions.Amounts(TaskTarget::NoPowerUpsWithoutScore), std::vector<int>{30});
    missions.Clear();
    stats->AddScoreForPickup(PropType::coinmagnet);
    EXPECT_TRUE(missions.Amounts(TaskTarget::NoPowerUpsWithoutScore).empty());
}

TEST_F(GameStatsTest, CountersReportTheirMissionsAndClearTheirOpposites) {
    // The coin report counts the write and not the coins: setting 5 reports 1, while the counter
    // itself holds 5.
    stats->SetCoins(5);
    stats->SetJumps(1);
    stats->SetRolls(1);
    stats->SetDodgeBarrier(1);
    stats->SetPickedUpPowerups(1);
    EXPECT_EQ(missions.Amounts(TaskTarget::EarnCoin), std::vector<int>{1});
    EXPECT_EQ(missions.Amounts(TaskTarget::Jump), std::vector<int>{1});
    EXPECT_EQ(missions.Amounts(TaskTarget::RollUnderBarriers), std::vector<int>{1});
    EXPECT_EQ(missions.Amounts(TaskTarget::DodgeBarriers), std::vector<int>{1});
    // Each counter that goes up also clears the mission that asks the player to score without
    // doing that very thing.
    for (TaskTarget cleared : {TaskTarget::NoCoinsWithoutScore, TaskTarget::NoJumpsWithoutScore,
                               TaskTarget::NoRollsWithoutScore, TaskTarget::NoPowerUpsWithoutScore}) {
        EXPECT_TRUE(missions.WasCleared(cleared)) << static_cast<int>(cleared);
    }
    EXPECT_EQ(stats->coins(), 5);
    // Writing 0 reports nothing.
    missions.Clear();
    stats->SetJumps(0);
    EXPECT_TRUE(missions.reports.empty());
}

TEST_F(GameStatsTest, ResetKeepsTheCrossRunCounters) {
    // The listener sees the reset as a write of 0 after the 12, so a display that follows this
    // event is told when the coins go. Coins in the air and gems keep their values, because their
    // counts carry on over several runs.
    std::vector<int> coinWrites;
    stats->OnCoinsChanged.Subscribe([&](int coins) { coinWrites.push_back(coins); });
    stats->SetCoins(12);
    stats->SetJumps(3);
    stats->SetCoinsInAir(4);
    stats->SetGemsPickup(2);
    stats->SetScore(500);
    stats->Reset();
    EXPECT_EQ(stats->coins(), 0);
    EXPECT_EQ(stats->jumps(), 0);
    EXPECT_EQ(stats->score(), 0);
    EXPECT_EQ(stats->coinsInAir(), 4);
    EXPECT_EQ(stats->gemsPickup(), 2);
    EXPECT_EQ(coinWrites, (std::vector<int>{12, 0}));
}

} // namespace
} // namespace lanebound
