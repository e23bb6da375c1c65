// One whole headless run on the test scene, steered only by injected swipes: lane changes, a jump
// onto a train roof and a roll on it, the drop back to the ground, a stumble on a low barrier and
// the fatal hit on a high one, with the events and counters they raise.
#include "RunnerScene.h"

#include <gtest/gtest.h>

namespace lanebound::runner_test {
namespace {

TEST(RunnerRunTest, SwipesSteerTheRunnerOverATrainIntoAStumbleAndAFatalHit) {
    RunnerScene scene;
    scene.StartRun();
    scene.Record();
    Character* c = scene.character;
    Running* running = scene.running;
    GameStats* stats = GameStats::Instance();
    ASSERT_NE(stats, nullptr);
    auto until = [&](auto condition, int maxFrames) {
        for (int i = 0; i < maxFrames && !condition(); ++i) scene.Frames(1);
        return condition();
    };

    // The world ahead: a train in the middle lane (roof at 15), then a low and a high barrier.
    scene.Box("train", "HitTrain", OBSTACLE, {0.0f, 7.5f, 550.0f}, {14, 15, 300}, false);
    scene.Box("blocker_jump", "HitBarrier", OBSTACLE, {0.0f, 1.5f, 820.0f}, {16, 3, 4}, false);
    scene.Box("blocker_standard", "HitBarrier", OBSTACLE, {0.0f, 6.0f, 930.0f}, {16, 12, 20}, false);

    scene.Swipe(SwipeDir::Left);
    ASSERT_TRUE(until([&] { return c->trackIndex == 0 && c->trackMovement == 0; }, 60));
    EXPECT_NEAR(c->Position().x, -RunnerScene::LANE, 1e-2f);
    scene.Swipe(SwipeDir::Right);
    ASSERT_TRUE(until([&] { return c->trackIndex == 1 && c->trackMovement == 0; }, 60));

    // Jump about 50 units before the train: over its front and down onto the roof.
    ASSERT_TRUE(until([&] { return c->z >= 344.0f; }, 600));
    scene.SwipeStart(SwipeDir::Up);
    ASSERT_TRUE(until([&] { return running->currentRunPosition == Running::RunPositions::train; }, 120));
    EXPECT_NEAR(c->Position().y, 15.0f, 0.5f);
    scene.Frames(30);
    EXPECT_NEAR(c->Position().y, 15.0f, 0.5f);
    EXPECT_GT(stats->metersRunTrain, 0.0f);
    EXPECT_EQ(running->GrindedTrains.size(), 1u);

    scene.Swipe(SwipeDir::Down);
    EXPECT_TRUE(c->IsRolling());
    c->EndRoll(); // what the roll animation's end does

    // Off the end of the train and back on the ground.
    ASSERT_TRUE(until([&] { return running->currentRunPosition == Running::RunPositions::ground; }, 300));
    EXPECT_LT(c->Position().y, 1.0f);

    ASSERT_TRUE(until([&] { return scene.log.Has("CriticalHit(HitObstacle)"); }, 300));
    std::vector<std::string> hits;
    for (const std::string& line : scene.log.lines) {
        if (line.rfind("Stumble", 0) == 0 || line.rfind("CriticalHit", 0) == 0) hits.push_back(line);
    }
    EXPECT_EQ(hits, (std::vector<std::string>{"Stumble(Normal,Center,Lower,blocker_jump)",
                                               "Stumble(Normal,Center,Middle,blocker_standard)",
                                               "CriticalHit(HitObstacle)"}));
    EXPECT_EQ(scene.log.Count("ChangeTrack(Left)"), 1);
    EXPECT_EQ(scene.log.Count("ChangeTrack(Right)"), 1);
    EXPECT_EQ(scene.log.Count("Jump"), 1);
    EXPECT_EQ(scene.log.Count("Roll"), 1);
    // On the roof, on the ground after it, and after the hop over the low barrier.
    EXPECT_EQ(scene.log.Count("Landing"), 3);
    EXPECT_EQ(scene.log.Count("Hangtime"), 3);

    // The statistics relay counted the moves; the running state the distances.
    EXPECT_EQ(stats->trackChanges, 2);
    EXPECT_EQ(stats->jumps(), 1);
    EXPECT_EQ(stats->rolls(), 1);
    EXPECT_EQ(stats->rollsCenterTrack(), 1);
    EXPECT_GT(stats->metersRunGround, 0.0f);
    EXPECT_GT(stats->metersFly, 0.0f);
    EXPECT_GT(stats->metersRunLeftTrack, 0.0f);
    scene.Frames(30);
    EXPECT_TRUE(scene.game->IsDead());
}

} // namespace
} // namespace lanebound::runner_test
