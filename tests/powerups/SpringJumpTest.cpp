// The spring jump in the shipped game: one long high arc over rows of coins that lands back in the
// run, cut short into a roll by a swipe down, and taken over by a flypack picked up in the air.
#include "ShippedRun.h"

#include "game/EndlessManager.h"
#include "game/GameStats.h"
#include "game/Running.h"
#include "player/CharacterCamera.h"
#include "powerups/Flypack.h"
#include "powerups/SpringJump.h"
#include "track/SpawnObject.h"
#include "track/TrackObject.h"
#include "track/pickups/IPickup.h"

#include "engine/physics/CharacterController.h"
#include "engine/scene/Transform.h"

namespace lanebound {
namespace {

class SpringJumpTest : public ShippedRun {
protected:
    void StartJump() {
        StartRun();
        spring = game ? game->SpringJump() : nullptr;
        ASSERT_NE(spring, nullptr) << "the shipped scene has a spring jump";
        startZ = runner->z;
        game->StartSpringJump(true);
        Frames(1);
        ASSERT_TRUE(game->IsInSpringJumpMode());
    }
    // Back on the ground, running: the landing itself hurts nobody. The obstacles of the stretch
    // where it comes down are taken away, so only the landing could hurt.
    void ExpectLandsAlive() {
        game->track->RemovePieceObstacles(runner->z + LANDING_STRETCH);
        ASSERT_TRUE(Until([this] { return runner->Controller()->IsGrounded(); }, 4.0f));
        Frames(2);
        EXPECT_FALSE(EndlessManager::Instance()->isDead);
        EXPECT_TRUE(game->IsInRunningMode());
    }

    static constexpr float LANDING_STRETCH = 300.0f;
    SpringJump* spring = nullptr;
    float startZ = 0.0f;
};

TEST_F(SpringJumpTest, TheArcCarriesTheRunnerOverItsCoinRowsAndLandsWithAHop) {
    StartJump();
    EXPECT_TRUE(spring->isActive);
    EXPECT_FALSE(runner->Controller()->Enabled()) << "nothing blocks the runner in the air";
    // Rows at the inner slots of the arc, three coins each, at the arc's height there.
    const int rowCount = spring->endRowPosition - spring->startRowPosition - 1;
    ASSERT_EQ(static_cast<int>(spring->coinsManager.Coins().size()), 3 * rowCount);
    for (const SpawnObject* coin : spring->coinsManager.Coins()) {
        const glm::vec3 at = coin->transform().Position();
        EXPECT_NEAR(at.y, spring->HeightAt((at.z - startZ) / spring->jumpDistance), 2.0f);
    }

    ASSERT_TRUE(Until([this] { return spring->reachedHangtime; }, 10.0f));
    EXPECT_NEAR(runner->Position().y, spring->jumpHeight, 3.0f) << "the top of the arc";
    EXPECT_GT(game->characterCamera->position.y, runner->Position().y);

    ASSERT_TRUE(Until([this] { return !game->IsInSpringJumpMode(); }, 10.0f));
    EXPECT_GE(runner->z, startZ + spring->jumpDistance);
    EXPECT_FALSE(spring->isActive);
    EXPECT_GT(runner->verticalSpeed, 0.0f) << "the hop off the shoes";
    EXPECT_GT(game->stats->coinsWithSpringJump(), 0);
    EXPECT_FALSE(spring->coinsManager.Coins().empty()) << "the rows stay until the runner is well past them";
    ASSERT_TRUE(Until([this] { return spring->coinsManager.Coins().empty(); }, 3.0f));
    EXPECT_GE(runner->z, startZ + spring->jumpDistance + 100.0f) << "the rows go back to the pool behind the runner";
    ExpectLandsAlive();
}

TEST_F(SpringJumpTest, ASwipeDownAtTheTopEndsTheJumpIntoARoll) {
    StartJump();
    ASSERT_TRUE(Until([this] { return spring->reachedHangtime; }, 10.0f));
    const float top = runner->Position().y;
    spring->HandleSwipe(SwipeDir::Down);
    EXPECT_TRUE(game->IsInRunningMode());
    EXPECT_FALSE(spring->isActive);
    EXPECT_TRUE(runner->IsRolling());
    Frames(10);
    EXPECT_LT(runner->Position().y, top) << "it comes down from where it was";
    ExpectLandsAlive();
}

TEST_F(SpringJumpTest, AFlypackPickedUpInTheAirTakesOver) {
    StartJump();
    Frames(60);
    game->StartFlypack();
    Frames(1);
    EXPECT_FALSE(spring->isActive);
    EXPECT_TRUE(game->IsInFlypackMode());
    EXPECT_TRUE(game->Flypack()->isActive);
}

} // namespace
} // namespace lanebound

namespace lanebound {
namespace {

// The bonus at the landing: one pickup of the group, drawn by the catalogue's spawn weights, waits
// in a lane at the end of the arc's height just past its end; collecting it counts a power-up; the
// group goes once the runner is well past. A jump from shoes that carry no bonus shows none.
TEST_F(SpringJumpTest, OneBonusPickupWaitsAtTheLandingAndTheGroupGoesOnceTheRunnerIsPast) {
    StartJump();
    // 10 flypack, 14 magnet, 10 double score, 10 double coins, 4 chest, 3 gem.
    EXPECT_EQ(spring->weightedList.size(), 51u);
    EXPECT_EQ(spring->list.size(), 6u);
    ASSERT_NE(spring->bonusShown, nullptr);
    const glm::vec3 at = spring->bonusShown->transform().Position();
    EXPECT_NEAR(at.z, startZ + spring->jumpDistance + 20.0f, 1.0f);
    EXPECT_NEAR(at.y, spring->HeightAt(1.0f), 1e-3f);
    EXPECT_TRUE(at.x == -20.0f || at.x == 0.0f || at.x == 20.0f) << at.x;
    int shown = 0;
    for (const TrackObject* pickup : spring->list) shown += pickup->gameObject().ActiveInHierarchy();
    EXPECT_EQ(shown, 1);

    // Steer into the bonus lane for the landing.
    const int lane = at.x < -1.0f ? 0 : (at.x > 1.0f ? 2 : 1);
    while (runner->trackIndexTarget != lane) {
        spring->HandleSwipe(runner->trackIndexTarget < lane ? SwipeDir::Right : SwipeDir::Left);
        Frames(20);
    }
    const int picked = game->stats->pickedUpPowerups();
    const TrackObject* bonus = spring->bonusShown;
    ASSERT_TRUE(Until([&] { return runner->z > at.z + 10.0f; }, 10.0f));
    const auto* pickup = bonus->gameObject().GetComponent<IPickup>();
    EXPECT_FALSE(pickup->CanPickup()) << "collected on the way through";
    EXPECT_GE(game->stats->pickedUpPowerups() + game->stats->gemsPickup() + game->stats->chestPickups(), picked + 1);
    ASSERT_TRUE(Until([this] { return spring->bonusShown == nullptr; }, 3.0f));
    EXPECT_LT(bonus->transform().Position().y, -100.0f) << "the group waits below the track";
    // A flypack bonus flies first.
    ASSERT_TRUE(Until([this] { return game->IsInRunningMode() && runner->Controller()->IsGrounded(); }, 20.0f));

    game->StartSpringJump(false);
    Frames(1);
    EXPECT_EQ(spring->bonusShown, nullptr);
}

} // namespace
} // namespace lanebound
