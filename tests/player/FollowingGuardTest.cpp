// The pursuers behind a running runner, stepped through real frames: their distance as they close
// in and fall back, their copies of the runner's jump and lane, the catch pair; and, with the
// shipped guard in the scene, when the run flow shows them (the intro, a stumble, a second one).
#include "RunnerScene.h"

#include "game/GuardChase.h"
#include "missions/TasksManager.h"
#include "player/FollowingGuard.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

namespace lanebound::runner_test {
namespace {

using H = BasePlayer::StumbleHorizontalHit;
using T = BasePlayer::StumbleType;
using V = BasePlayer::StumbleVerticalHit;

// A runner scene with a bare guard: one pursuer with a renderer, a looping clip on its loop player.
struct GuardScene : RunnerScene {
    FollowingGuard* guard = nullptr;
    engine::Transform* pursuer = nullptr;

    GuardScene() {
        engine::GameObject& object = world().CreateGameObject("Guard");
        engine::GameObject& figure = world().CreateGameObject("Figure", &object.transform());
        figure.AddComponent<engine::Renderer>();
        pursuer = &figure.transform();
        auto& loop = object.AddComponent<engine::AudioSource>();
        loop.SetClip(std::make_shared<engine::AudioClip>("loop", 1.0f));
        guard = &object.AddComponent<FollowingGuard>();
        guard->enemies = {pursuer};
        guard->caughtPair = {{"caught", "Guard_Catch", 10.0f, 2.0f, 1.2f, 1.2f}};
        guard->Initialize();
    }
    float Behind() const { return character->Position().z - guard->transform().Position().z; }
};

TEST(FollowingGuardTest, ClosesInFromFarInItsCatchUpTimeAndFallsBackWithTheLoopFadingOverTwiceAsLong) {
    GuardScene s;
    s.StartRun();
    s.guard->Restart(false);
    s.Frames(1);
    EXPECT_NEAR(s.Behind(), 50.0f, 1e-3f);

    s.guard->CatchUp();
    EXPECT_TRUE(s.guard->isShowing);
    EXPECT_TRUE(s.guard->proximityLoop->IsPlaying());
    s.Seconds(0.2f);
    EXPECT_GT(s.Behind(), 10.5f);
    EXPECT_LT(s.Behind(), 45.0f);
    s.Seconds(0.55f);
    EXPECT_NEAR(s.Behind(), 10.0f, 1e-3f);
    EXPECT_TRUE(s.guard->closeToCharacter);
    EXPECT_NEAR(s.guard->proximityLoop->volume, 0.9f, 1e-4f);
    // A second close-in while close changes nothing.
    s.guard->CatchUp();
    EXPECT_TRUE(s.guard->closeToCharacter);

    s.guard->ResetCatchUp();
    EXPECT_FALSE(s.guard->closeToCharacter);
    s.Seconds(0.75f);
    EXPECT_GT(s.Behind(), 15.0f);
    EXPECT_LT(s.Behind(), 45.0f);
    s.Seconds(0.8f);
    EXPECT_NEAR(s.Behind(), 50.0f, 1e-3f);
    // Still heard, fading, after the 1.5 s of the fall-back; silent and hidden after 3 s.
    EXPECT_GT(s.guard->proximityLoop->volume, 0.05f);
    EXPECT_TRUE(s.guard->isShowing);
    s.Seconds(1.55f);
    EXPECT_FALSE(s.guard->proximityLoop->IsPlaying());
    EXPECT_FALSE(s.guard->isShowing);
    EXPECT_FALSE(s.pursuer->gameObject().GetComponent<engine::Renderer>()->Enabled());
}

TEST(FollowingGuardTest, JumpsWhereTheRunnerJumpedAtSevenTenthsOfItsTakeOffAndReportsAJumpOverTheGuardOnlyWhenClose) {
    GuardScene s;
    // 200 units/s for the whole run.
    s.speedManager->normalSpeed = {200.0f, 200.0f, 100.0f};
    s.StartRun();
    int guardJumps = 0;
    TasksManager::Instance().OnPlayerDidThis.Subscribe([&guardJumps](TaskTarget target, int amount) {
        if (target == TaskTarget::GuardJump) guardJumps += amount;
    });
    s.guard->Restart(false);
    s.Frames(2);
    ASSERT_NEAR(s.character->speed()->currentSpeed, 200.0f, 1e-3f);

    s.Swipe(SwipeDir::Up);
    const float jumpedAt = engine::Time::GameTime() - 3.0f / 60.0f; // the swipe is read two frames in
    EXPECT_EQ(guardJumps, 0) << "50 units behind is not a jump over the guard";
    float takeOffAt = -1.0f, takeOff = 0.0f;
    s.Until([&] {
        if (s.guard->verticalSpeed > 0.0f) {
            takeOffAt = engine::Time::GameTime();
            takeOff = s.guard->verticalSpeed;
            return true;
        }
        return false;
    }, 1.0f);
    ASSERT_GT(takeOffAt, 0.0f) << "the guard never jumped";
    EXPECT_NEAR(takeOffAt - jumpedAt, 0.25f, 2.5f / 60.0f);
    const float runnerTakeOff = s.character->CalculateJumpVerticalSpeed();
    EXPECT_NEAR(takeOff, 0.7f * runnerTakeOff, 200.0f / 60.0f + 1e-3f);

    // Close behind, the jump counts.
    s.Until([&] { return s.character->IsGrounded.Get() && s.guard->y <= s.guard->lastGroundedSmooth; }, 3.0f);
    s.guard->Restart(true);
    s.Frames(10);
    s.Swipe(SwipeDir::Up);
    EXPECT_EQ(guardJumps, 1);
}

TEST(FollowingGuardTest, FollowsTheRunnersLaneWithSmoothing) {
    GuardScene s;
    s.StartRun();
    s.Frames(10);
    EXPECT_NEAR(s.guard->transform().Position().x, 0.0f, 1e-3f);
    s.Swipe(SwipeDir::Right);
    s.Seconds(1.0f);
    EXPECT_NEAR(s.character->Position().x, RunnerScene::LANE, 1e-3f);
    EXPECT_NEAR(s.guard->transform().Position().x, RunnerScene::LANE, 0.05f);
    EXPECT_NEAR(s.guard->transform().Position().y, s.character->lastGroundedY, 0.05f);
}

TEST(FollowingGuardTest, TheCatchPlaysItsPairAndBringsThePursuersOntoTheRunner) {
    GuardScene s;
    s.StartRun();
    std::vector<std::string> caught;
    float catchUpTime = -1.0f, waitBeforeScreen = -1.0f;
    s.guard->OnCatchPlayer.Subscribe([&](const std::string& clip, float time, float wait) {
        caught.push_back(clip);
        catchUpTime = time;
        waitBeforeScreen = wait;
    });
    s.guard->doubleStumbleCatchAnimationToPlay = 0;
    s.guard->CatchPlayer(false);
    EXPECT_TRUE(s.guard->caught);
    EXPECT_EQ(caught, std::vector<std::string>{"caught"});
    EXPECT_NEAR(catchUpTime, 10.0f / 25.0f, 1e-6f);
    EXPECT_FLOAT_EQ(waitBeforeScreen, 2.0f);
    // The runner's and the guard's players both know their half of the pair.
    EXPECT_TRUE(s.character->characterRoot->gameObject().GetComponent<engine::Animation>()->HasClip("caught"));
    // On the running runner, give or take the frame it has run on since.
    s.Seconds(0.45f);
    EXPECT_LT(glm::distance(s.pursuer->Position(), s.character->Position()), s.character->speed()->currentSpeed / 60.0f * 4.0f);

    s.guard->ShowEnemies(true);
    EXPECT_FALSE(s.guard->caught);
}

// The shipped guard with its run flow in the runner's scene.
struct ChasedRunScene : RunnerScene {
    FollowingGuard* guard = nullptr;
    ChasedRunScene() {
        engine::GameObject* object = world().Get<engine::SceneLoader>().Instantiate("Templates/Guard");
        guard = object ? object->GetComponent<FollowingGuard>() : nullptr;
    }
    float Behind() const { return character->Position().z - guard->transform().Position().z; }
    void Stumble() { character->HandleStumble(T::Normal, H::Center, V::Lower, "blocker_jump"); }
};

TEST(GuardChaseTest, ThePursuersAreSeenAsTheRunStartsAndAfterAStumbleAndCatchTheRunnerAtASecondOne) {
    ChasedRunScene s;
    ASSERT_NE(s.guard, nullptr);
    s.Frames(2);
    EXPECT_FALSE(s.guard->isShowing) << "no pursuers in the menu";
    s.StartRun();
    EXPECT_TRUE(s.guard->isShowing);
    EXPECT_NEAR(s.Behind(), 10.0f, 1e-3f);
    // A few seconds into the run they fall back and go.
    s.Seconds(2.5f + 1.5f + 3.0f + 0.2f);
    EXPECT_FALSE(s.guard->isShowing);
    EXPECT_NEAR(s.Behind(), 50.0f, 1e-3f);

    s.Stumble();
    s.Seconds(0.8f);
    EXPECT_TRUE(s.guard->isShowing);
    EXPECT_NEAR(s.Behind(), 10.0f, 1e-3f);
    // The stumble window ends after 5 s: they fall back.
    s.Seconds(5.0f);
    EXPECT_FALSE(s.guard->closeToCharacter);

    s.Stumble();
    s.Seconds(1.0f);
    s.Stumble();
    s.Seconds(1.0f);
    EXPECT_TRUE(s.endless->IsDead());
    EXPECT_EQ(s.endless->hitType, BasePlayer::CriticalHitType::DoubleStumble);
    EXPECT_TRUE(s.guard->caught);
    EXPECT_TRUE(s.guard->guardAnimation->IsPlaying("Guard_Catch"));
    EXPECT_TRUE(s.character->characterRoot->gameObject().GetComponent<engine::Animation>()->IsPlaying("caught"));
    EXPECT_LT(glm::distance(s.guard->enemies[0]->Position(), s.character->Position()), 1.0f);
}

} // namespace
} // namespace lanebound::runner_test
