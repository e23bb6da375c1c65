// The runner's contact rules through real frames and real contacts: each row builds a fresh scene,
// places one obstacle of the vocabulary relative to the running runner (steering it there with
// injected swipes where the row needs a lane change) and compares the raised events.
#include "RunnerScene.h"

#include "track/TrackPiece.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace lanebound::runner_test {
namespace {

using Dir = SwipeDir;

// Checks what the runner does on meeting obstacles, zones and walls, and how it is moved back or
// left idle, by stepping a real scene and reading its event log. A test starts the run, usually
// begins recording, places boxes relative to the runner's current z and then steps frames, so the
// order of these calls decides what is logged. Table rows go through one shared loop, and longer
// sequences have tests of their own. This helper gives a lane change at most 60 frames to finish
// and does not report when it has not.
void SettleLane(RunnerScene& s) {
    for (int i = 0; i < 60 && s.character->trackMovement != 0; ++i) s.Frames(1);
}

// Starts a right lane change and places the obstacle once it is under way, so the runner's front
// reaches the obstacle's front late in the change (its corner, not its flank).
void ChangeRightTowardsTheFrontOf(RunnerScene& s, int layer) {
    s.SwipeStart(Dir::Right);
    s.Frames(2);
    // The position is read after the two frames, so the distance counts from where the change is
    // under way. The box is 20 deep, so adding half of that puts its front exactly 26 ahead.
    const float z = s.character->z;
    s.Box("blocker_standard", "HitBarrier", layer, {RunnerScene::LANE, 6.0f, z + 26.0f + 10.0f}, {14, 12, 20}, false);
}

// One row of a table. The place step runs with recording already on and may step frames itself, so
// whatever it causes is compared too unless it clears the log. The check is for state that the
// events do not show, and may be null.
struct ContactCase {
    const char* what;
    std::function<void(RunnerScene&)> place;
    std::vector<std::string> expected; // the stumbles and critical hits, in order
    std::function<void(RunnerScene&)> check;
};

// Each case on a fresh scene: run, place, 45 frames, then the stumbles and critical hits in order.
template <std::size_t N>
void RunCases(const ContactCase (&cases)[N]) {
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerScene scene;
        scene.StartRun();
        // Recording starts before the obstacle is placed, so a contact during the place step's own
        // frames is not lost.
        scene.Record();
        c.place(scene);
        scene.Frames(45);
        std::vector<std::string> hits;
        for (const std::string& line : scene.log.lines) {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test. Other events, such as lane changes and jumps, stay in the log for
            // the row's check.
            if (line.rfind("Stumble", 0) == 0 || line.rfind("CriticalHit", 0) == 0) hits.push_back(line);
        }
        EXPECT_EQ(hits, c.expected);
        if (c.check) c.check(scene);
    }
}

TEST(CharacterContactTest, ObstaclesStumbleBounceOrEndTheRunBySideHeightAndDepth) {
    float hop = 0.0f;
    const ContactCase cases[] = {
        {"front of a barrier at chest height",
         [](RunnerScene& s) {
             s.Box("blocker_standard", "HitBarrier", OBSTACLE, {0.0f, 6.0f, s.character->z + 50.0f}, {16, 12, 20}, false);
         },
         {"Stumble(Normal,Center,Middle,blocker_standard)", "CriticalHit(HitObstacle)"},
         nullptr},
        {"low obstacle at foot height",
         [&hop](RunnerScene& s) {
             // The speed is taken inside the event because it will have changed by the end of the
             // 45 frames. Without a stumble it stays 0 and the check fails; the expected value is
             // the root of 3200, about 56.57.
             s.character->OnStumble.Subscribe([&hop, &s](auto, auto, auto, const std::string&) { hop = s.character->verticalSpeed; });
             s.Box("blocker_jump", "HitBarrier", OBSTACLE, {0.0f, 1.5f, s.character->z + 50.0f}, {16, 3, 4}, false);
         },
         {"Stumble(Normal,Center,Lower,blocker_jump)"},
         [&hop](RunnerScene&) { EXPECT_NEAR(hop, std::sqrt(2.0f * 8.0f * 200.0f), 1e-3f); }},
        {"lane change into the flank of a standing train",
         [](RunnerScene& s) {
             s.Swipe(Dir::Left);
             SettleLane(s);
             s.log.Clear();
             // The train is 400 long around a point 150 ahead, so it reaches from 50 behind the
             // runner to 350 ahead. The runner is already beside it and can meet only its side,
             // not its front.
             s.Box("train", "HitTrain", OBSTACLE, {0.0f, 7.5f, s.character->z + 150.0f}, {14, 15, 400}, false);
             s.Swipe(Dir::Right);
         },
         {"Stumble(Normal,Left,Middle,train)"},
         [](RunnerScene& s) {
             // The bounce back may still be under way after the 45 frames, and the lane index and
             // x are final only once it has ended.
             SettleLane(s);
             EXPECT_EQ(s.character->trackIndex, 0);
             EXPECT_NEAR(s.character->Position().x, -RunnerScene::LANE, 1e-2f);
         }},
        {"front corner on an ordinary layer",
         [](RunnerScene& s) { ChangeRightTowardsTheFrontOf(s, OBSTACLE); },
         {"Stumble(Normal,LeftCorner,Middle,blocker_standard)"},
         [](RunnerScene& s) {
             // Pushed back into the lane it came from.
             EXPECT_EQ(s.character->trackIndexTarget, 1);
         }},
        {"front corner on the bounce-only layer",
         [](RunnerScene& s) { ChangeRightTowardsTheFrontOf(s, HIT_BOUNCE_ONLY); },
         {"Stumble(Normal,Center,Lower,blocker_standard)", "Stumble(Normal,LeftCorner,Middle,blocker_standard)"},
         nullptr},
    };
    RunCases(cases);
}

// Applies the same prefix test as the table loop, for tests that need the list more than once. It
// is empty as well when nothing was recorded, so Record has to come first.
std::vector<std::string> HitsOf(const RunnerScene& s) {
    std::vector<std::string> hits;
    for (const std::string& line : s.log.lines) {
        if (line.rfind("Stumble", 0) == 0 || line.rfind("CriticalHit", 0) == 0) hits.push_back(line);
    }
    return hits;
}

// The helmet's burst makes the runner untouchable for a while; a barrier it is pressed against
// when that ends must still end the run, or the runner stands against it forever.
TEST(CharacterContactTest, ABarrierMetWhileUntouchableCountsOnceTheRunnerCanBeTouched) {
    RunnerScene s;
    s.StartRun();
    s.Record();
    s.character->stopColliding = true;
    s.Box("blocker_standard", "HitBarrier", OBSTACLE, {0.0f, 6.0f, s.character->z + 50.0f}, {16, 12, 20}, false);
    s.Frames(45);
    EXPECT_TRUE(HitsOf(s).empty());
    // By now the runner has reached the barrier, whose front was 40 ahead. The hit must therefore
    // come from a contact that began while the flag was set, and it must come within two frames.
    s.character->stopColliding = false;
    s.Frames(2);
    EXPECT_EQ(HitsOf(s), (std::vector<std::string>{"Stumble(Normal,Center,Middle,blocker_standard)", "CriticalHit(HitObstacle)"}));
}

TEST(CharacterContactTest, TriggersZonesAndWallsOfTheVocabulary) {
    const ContactCase cases[] = {
        {"bush trigger",
         [](RunnerScene& s) { s.Box("bush", "Untagged", OBSTACLE, {0.0f, 5.0f, s.character->z + 40.0f}, {16, 10, 4}, true); },
         {"Stumble(Bush,Center,Lower,bush)"},
         nullptr},
        {"water",
         [](RunnerScene& s) {
             // This line starts with neither Stumble nor CriticalHit, so the compared list leaves
             // it out and the check looks for it separately.
             s.character->OnFallIntoWater.Subscribe([&s] { s.log.Add("FallIntoWater"); });
             s.Box("water", "FallIntoWater", OBSTACLE, {0.0f, 1.0f, s.character->z + 40.0f}, {60, 2, 20}, true);
         },
         {"CriticalHit(FallIntoWater)"},
         [](RunnerScene& s) { EXPECT_TRUE(s.log.Has("FallIntoWater")); }},
        {"left lane wall pushes the runner one lane right",
         [](RunnerScene& s) {
             s.Swipe(SwipeDir::Left);
             SettleLane(s);
             // The wall is 2 wide and centred 2 beyond the left lane, so its near face is 1 unit
             // from the lane's centre line. The runner has settled there first, which makes the
             // push the only lane change left.
             s.Box("wall", "HitLeftBoundSide", OBSTACLE, {-RunnerScene::LANE - 2.0f, 5.0f, s.character->z + 40.0f}, {2, 10, 40}, false);
         },
         {},
         [](RunnerScene& s) {
             SettleLane(s);
             EXPECT_EQ(s.character->trackIndex, 1);
         }},
        {"obstacles that ignore the runner",
         [](RunnerScene& s) {
             s.Box("blocker_standard", "HitBarrier", KEEP_ON_HELMET, {0.0f, 6.0f, s.character->z + 40.0f}, {16, 12, 4}, true);
         },
         {},
         nullptr},
        {"no jump under an underpass",
         [](RunnerScene& s) {
             s.Box("underpass", "Underpass", 0, {0.0f, 10.0f, s.character->z + 200.0f}, {60, 20, 400}, true);
             // The zone begins at the runner's own z and is 400 long. These frames let the runner
             // register as inside before the swipe; an earlier swipe would test a jump in the
             // open.
             s.Frames(20);
             s.Swipe(SwipeDir::Up);
         },
         {},
         [](RunnerScene& s) {
             EXPECT_TRUE(s.character->IsInsideUnderpass());
             EXPECT_FALSE(s.log.Has("Jump"));
         }},
        {"one-way passage keeps the lane",
         [](RunnerScene& s) {
             s.Box("oneway", "OneWay", 0, {0.0f, 10.0f, s.character->z + 200.0f}, {16, 20, 400}, true);
             s.Frames(20);
             s.Swipe(SwipeDir::Right);
         },
         {},
         [](RunnerScene& s) {
             EXPECT_TRUE(s.character->isInOneway);
             // The id equals the index of the middle lane, where the runner entered.
             EXPECT_EQ(s.character->onewayId, 1);
             EXPECT_EQ(s.character->trackIndexTarget, 1);
             EXPECT_FALSE(s.log.Has("ChangeTrack(Right)"));
         }},
    };
    RunCases(cases);
}

TEST(CharacterContactTest, JumpFromTheGroundOverATrainIsCountedOnTheLanding) {
    RunnerScene scene;
    scene.StartRun();
    Character* c = scene.character;
    int overTrains = 0;
    c->OnJumpOverTrain.Subscribe([&] { ++overTrains; });
    // The train is 40 long and centred 49 ahead, so it spans 29 to 69 ahead of the runner, with
    // its top at height 10.
    scene.Box("train", "HitTrain", OBSTACLE, {0.0f, 5.0f, c->z + 4.0f + 45.0f}, {14, 10, 40}, false);
    scene.Swipe(SwipeDir::Up);
    // The loop ends at the first frame that is both grounded and no longer jumping, so the count
    // is read at the landing. It gives up after 90 frames, or 1.5 s.
    for (int i = 0; i < 90 && !(c->Controller()->IsGrounded() && !c->isJumping); ++i) scene.Frames(1);
    EXPECT_EQ(overTrains, 1);
    // Shows that the runner came down on the track and not on the train's roof.
    EXPECT_EQ(scene.running->currentRunPosition, Running::RunPositions::ground);
}

TEST(CharacterContactTest, RaceHitKnocksTheBarrierAwayWithAHaloAndNoStumble) {
    RunnerScene scene;
    scene.Frames(2);
    scene.game->SetGameManager(false);
    scene.game->StartNewRun(false);
    for (int i = 0; i < 120 && !scene.game->IsInRunningMode(); ++i) scene.Frames(1);
    ASSERT_TRUE(scene.game->IsInRunningMode());
    scene.Frames(3);
    scene.Record();
    Character* c = scene.character;
    // A race starts at full race speed.
    EXPECT_FLOAT_EQ(c->speed()->currentSpeed, scene.speedManager->raceSpeed.max);
    auto& piece = scene.world().CreateGameObject("Piece").AddComponent<TrackPiece>();
    engine::BoxCollider& barrier = scene.Box("blocker_standard", "HitBarrier", OBSTACLE, {0.0f, 6.0f, c->z + 60.0f}, {16, 12, 4}, false);
    barrier.transform().SetParent(&piece.transform());
    scene.Frames(30);
    EXPECT_TRUE(scene.log.Has("HaloStart"));
    EXPECT_FALSE(scene.log.Has("CriticalHit(HitObstacle)"));
    EXPECT_EQ(scene.log.Count("HaloStart"), 1);
    // The barrier is not destroyed but moved from height 6 to far below the track, so the
    // reference can still be read here.
    EXPECT_LT(barrier.transform().Position().y, -900.0f);
    EXPECT_TRUE(c->ishaloing);
    // The hit restarts the race ramp at its minimum.
    EXPECT_NEAR(c->speed()->currentLevelSpeed, scene.speedManager->raceSpeed.min, 2.0f);
    for (const std::string& line : scene.log.lines) EXPECT_NE(line.rfind("Stumble", 0), 0u) << line;
    scene.Frames(180);
    EXPECT_FALSE(c->ishaloing);
}

TEST(CharacterContactTest, SecondStumbleInsideTheWindowFindsTheRunnerStumbling) {
    RunnerScene scene;
    scene.StartRun();
    Character* c = scene.character;
    std::vector<bool> stumblingAtStumble;
    // The flag is sampled while the event is being raised. The first sample has to be false, so
    // the event must go out before the stumble window opens; in the other order a first stumble
    // would look like a second one.
    c->OnStumble.Subscribe([&](auto, auto, auto, const std::string&) { stumblingAtStumble.push_back(c->IsStumbling()); });
    scene.Box("blocker_jump", "HitBarrier", OBSTACLE, {0.0f, 1.5f, c->z + 40.0f}, {16, 3, 4}, false);
    scene.Box("blocker_jump", "HitBarrier", OBSTACLE, {0.0f, 1.5f, c->z + 200.0f}, {16, 3, 4}, false);
    // 150 frames are 2.5 s, well inside the five-second window, so the second obstacle is met
    // before the first stumble has worn off.
    scene.Frames(150);
    ASSERT_EQ(stumblingAtStumble.size(), 2u);
    EXPECT_FALSE(stumblingAtStumble[0]);
    EXPECT_TRUE(stumblingAtStumble[1]);
}

TEST(CharacterContactTest, WindowEndsFiveSecondsAfterAStumble) {
    RunnerScene scene;
    scene.StartRun();
    scene.Record();
    Character* c = scene.character;
    scene.Box("blocker_jump", "HitBarrier", OBSTACLE, {0.0f, 1.5f, c->z + 40.0f}, {16, 3, 4}, false);
    scene.Frames(60);
    ASSERT_TRUE(c->IsStumbling());
    // Together with the 60 frames above this makes 340, about 5.67 s. The window has run out by
    // then if the obstacle was hit within the first 0.67 s.
    scene.Frames(280);
    EXPECT_FALSE(c->IsStumbling());
    EXPECT_EQ(scene.log.Count("EndStumble"), 1);
}

TEST(CharacterContactTest, ObstacleTriggerLeftInTheLaneItWasEnteredCountsAsPassed) {
    RunnerScene scene;
    scene.StartRun();
    scene.Record();
    Character* c = scene.character;
    int rollGuards = 0;
    c->OnRollGuard.Subscribe([&] { ++rollGuards; });
    scene.Box("trigger", "RollBarrier", 0, {0.0f, 5.0f, c->z + 40.0f}, {16, 10, 4}, true);
    scene.Frames(60);
    EXPECT_TRUE(scene.log.Has("PassedObstacle(2)"));
    EXPECT_EQ(rollGuards, 1);
    // Entered in the middle lane, left in another: the guard hears it, the statistics do not.
    scene.log.Clear();
    // This trigger is 60 wide, so a lane change does not leave it sideways, and it spans 25 to 85
    // ahead. The 12 frames bring the runner inside before the swipe, so it leaves in another lane
    // than it entered.
    scene.Box("trigger", "RollBarrier", 0, {0.0f, 5.0f, c->z + 55.0f}, {60, 10, 60}, true);
    scene.Frames(12);
    scene.Swipe(Dir::Right);
    scene.Frames(40);
    EXPECT_FALSE(scene.log.Has("PassedObstacle(2)"));
    EXPECT_EQ(rollGuards, 2);
}

TEST(CharacterPositioningTest, CheckPointMoveEasesBackWithContactsOffAndReturnsControlOnce) {
    RunnerScene scene;
    scene.StartRun();
    Character* c = scene.character;
    scene.Frames(50);
    const float fromZ = c->z;
    int started = 0;
    c->OnTutorialStartFromCheckPoint.Subscribe([&] { ++started; });
    c->SetBackToCheckPoint(1.0f);
    // These four states hold before a frame has run, so the move cannot start with the runner
    // still in control or still colliding.
    EXPECT_EQ(scene.game->CharacterState(), nullptr);
    EXPECT_TRUE(c->stopColliding);
    EXPECT_FALSE(c->Controller()->Enabled());
    scene.Frames(30); // halfway: the ease in and out is at half the way
    EXPECT_NEAR(c->z, fromZ * 0.5f, 2.0f);
    // The move takes 60 frames, and the 61st leaves room for the hand-over. The runner is then
    // running again from near z 0.
    scene.Frames(31);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(scene.game->IsInRunningMode());
    EXPECT_FALSE(c->stopColliding);
    EXPECT_TRUE(c->Controller()->Enabled());
    EXPECT_LT(c->z, 5.0f);
    scene.Frames(60);
    EXPECT_EQ(started, 1);
}

TEST(CharacterPositioningTest, IdleRunnerLooksBackAfterTenSecondsThenEveryFifteen) {
    RunnerScene scene;
    scene.StartRun();
    Character* c = scene.character;
    std::vector<float> at;
    const float start = engine::Time::GameTime();
    c->OnBackRun.Subscribe([&] { at.push_back(engine::Time::GameTime() - start); });
    // 26 s takes in the looks at 10 s and 25 s and stops well before a third at 40 s.
    scene.Frames(26 * 60);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 10.0f, 0.2f);
    EXPECT_NEAR(at[1], 25.0f, 0.2f);
    // A player who keeps steering never sees it.
    at.clear();
    // Right and left alternate, so the runner only moves between the middle and right lanes. The
    // eight rounds last over 23 s, longer than either wait, while the gaps of about 3 s between
    // swipes stay shorter than both.
    for (int i = 0; i < 8; ++i) {
        scene.Swipe(i % 2 ? SwipeDir::Left : SwipeDir::Right);
        scene.Frames(175);
    }
    EXPECT_TRUE(at.empty());
}

} // namespace
} // namespace lanebound::runner_test
