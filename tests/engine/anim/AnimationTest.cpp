// Animation player on real frames: clip events, time scale 0, wrap modes, cross-fades, queues.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Each test gets its own "runner" with an empty player. The player is kept as a raw pointer, so
// the object must last as long as the test body; no test here destroys it. Clip callbacks go
// through player() and so reach the same component that is calling them.
class AnimationTest : public testing_support::EngineFixture {
protected:
    Animation& player() { return *_player; }
    void SetUp() override { _player = &world().CreateGameObject("runner").AddComponent<Animation>(); }

private:
    Animation* _player = nullptr;
};

TEST_F(AnimationTest, ClipEventFiresOnceOnTheFrameItsTimeIsPassedAndHandsOver) {
    // A roll whose end event hands back to the run clip, as the runner does.
    std::vector<int> fireFrames;
    AnimationClip roll("roll", 0.6f);
    roll.AddEvent(0.26f, "mid", [&] { fireFrames.push_back(Time::FrameCount()); });
    roll.AddEvent(0.6f, "end", [&] { player().Play("run"); });
    player().AddClip(roll);
    player().AddClip(AnimationClip("run", 0.5f, WrapMode::Loop));
    player().Play("roll");

    Frames(15); // 0.25 s
    EXPECT_TRUE(fireFrames.empty());
    Frames(1); // 0.2667 s: passes 0.26
    ASSERT_EQ(fireFrames.size(), 1u);
    // The count read after Frames(1) is still that of the frame just run, so equality ties the
    // event to that very frame and not merely to some earlier one.
    EXPECT_EQ(fireFrames[0], Time::FrameCount());
    // Another 0.5 s takes the roll from 0.2667 s past its end at 0.6 s. The end event then calls
    // Play from inside the player's own update, and the looping run clip is still going when the
    // checks are made.
    Frames(30);
    EXPECT_EQ(fireFrames.size(), 1u);
    EXPECT_FALSE(player().IsPlaying("roll"));
    EXPECT_TRUE(player().IsPlaying("run"));
}

TEST_F(AnimationTest, NothingAdvancesAtTimeScaleZero) {
    int fired = 0;
    AnimationClip jump("jump", 1.0f);
    jump.AddEvent(0.1f, "kick", [&] { ++fired; });
    player().AddClip(jump);
    player().Play("jump");
    // The fade targets the clip that is already playing. With no time passing, neither the clip
    // nor the fade may move, so an event due at 0.1 s must stay silent through 60 frames.
    player().CrossFade("jump", 0.5f);
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(player()["jump"]->time, 0.0f);
    Time::SetTimeScale(1.0f);
    // Seven frames make 0.1167 s, clear of the event at 0.1 s. Six would land on 0.1 s itself,
    // where float rounding decides.
    Frames(7);
    EXPECT_EQ(fired, 1);
}

struct WrapCase {
    WrapMode mode;
    std::string expectedEvents;
    bool playingAfter;
    float wrappedAfter;
};

std::string WrapCaseName(const ::testing::TestParamInfo<WrapCase>& info) {
    static const char* const NAMES[] = {"Once", "Loop", "ClampForever", "PingPong"};
    // The mode's numeric value is the index, so the names must stay in the order of WrapMode's
    // values, which is not the order of the cases below. A mode with a value of 4 or more would
    // read past the array.
    return NAMES[static_cast<int>(info.param.mode)];
}

class AnimationWrapTest : public AnimationTest, public ::testing::WithParamInterface<WrapCase> {};

// One 1 s frame over a 0.4 s clip with events a at 0.1 and b at 0.3: each pass fires its events
// once, in the order the clip time meets them.
TEST_P(AnimationWrapTest, OneLongFrameFiresEveryPassInOrder) {
    const WrapCase& c = GetParam();
    std::string events;
    AnimationClip clip("clip", 0.4f, c.mode);
    // Added out of time order on purpose: "ab" can only come out if events fire by their time and
    // not by the order they were added.
    clip.AddEvent(0.3f, "b", [&] { events += 'b'; });
    clip.AddEvent(0.1f, "a", [&] { events += 'a'; });
    player().AddClip(clip);
    player().Play("clip");
    nullPlatform->SetFrameDelta(1.0f);
    Frames(1);
    EXPECT_EQ(events, c.expectedEvents);
    EXPECT_EQ(player().IsPlaying("clip"), c.playingAfter);
    EXPECT_NEAR(player()["clip"]->WrappedTime(), c.wrappedAfter, 1e-5f);
}

// The 1 s frame covers 2.5 passes of 0.4 s. Loop gives ab, ab and a half pass with a, ending at
// 0.2. PingPong plays forward (ab), back (ba) and forward again to 0.2 (a). Once fires ab, stops
// and returns to 0, while ClampForever fires the same two but holds at 0.4 and still counts as
// playing.
INSTANTIATE_TEST_SUITE_P(Modes, AnimationWrapTest,
                         ::testing::Values(WrapCase{WrapMode::Once, "ab", false, 0.0f},
                                           WrapCase{WrapMode::Loop, "ababa", true, 0.2f},
                                           WrapCase{WrapMode::PingPong, "abbaa", true, 0.2f},
                                           WrapCase{WrapMode::ClampForever, "ab", true, 0.4f}),
                         WrapCaseName);

TEST_F(AnimationTest, LoopKeepsCountingPastItsLengthAndWraps) {
    player().AddClip(AnimationClip("run", 0.5f, WrapMode::Loop));
    player().Play("run");
    // Steps of 0.125 are exact in binary, so the summed time has no rounding error. The raw time
    // keeps growing: 0.625 / 0.5 gives 1.25 cycles, and only WrappedTime takes off the finished
    // one.
    nullPlatform->SetFrameDelta(0.125f);
    Frames(5); // 0.625 s
    const AnimationState& run = *player()["run"];
    EXPECT_FLOAT_EQ(run.time, 0.625f);
    EXPECT_FLOAT_EQ(run.NormalizedTime(), 1.25f);
    EXPECT_FLOAT_EQ(run.WrappedTime(), 0.125f);
    EXPECT_TRUE(player().IsPlaying("run"));
}

TEST_F(AnimationTest, CrossFadeMovesWeightsOverTheFadeAndStopsTheOldClip) {
    player().AddClip(AnimationClip("run", 1.0f, WrapMode::Loop));
    player().AddClip(AnimationClip("jump", 1.0f));
    player().Play("run");
    nullPlatform->SetFrameDelta(0.05f);
    player().CrossFade("jump", 0.2f);
    // Starting the fade changes no weight by itself; the frames do. One step of 0.05 s is a
    // quarter of the 0.2 s fade, hence 0.25 against 0.75.
    EXPECT_FLOAT_EQ(player()["run"]->weight, 1.0f);
    Frames(1);
    EXPECT_NEAR(player()["jump"]->weight, 0.25f, 1e-4f);
    EXPECT_NEAR(player()["run"]->weight, 0.75f, 1e-4f);
    // Six frames make 0.3 s, beyond the fade. The weights must stop at exactly 1 and 0, and
    // reaching 0 also stops the old clip although it loops.
    Frames(5);
    EXPECT_FLOAT_EQ(player()["jump"]->weight, 1.0f);
    EXPECT_FLOAT_EQ(player()["run"]->weight, 0.0f);
    EXPECT_FALSE(player().IsPlaying("run"));
    EXPECT_TRUE(player().IsPlaying("jump"));
}

TEST_F(AnimationTest, PlayQueuedStartsWhenTheCurrentClipEnds) {
    player().AddClip(AnimationClip("run", 1.0f, WrapMode::Loop));
    player().AddClip(AnimationClip("dodgeLeft", 0.3f));
    nullPlatform->SetFrameDelta(0.05f);
    player().Play("dodgeLeft");
    player().PlayQueued("run");
    Frames(5); // 0.25 s
    EXPECT_TRUE(player().IsPlaying("dodgeLeft"));
    EXPECT_FALSE(player().IsPlaying("run"));
    // Seven frames make 0.35 s. The sixth falls on the clip's 0.3 s end, where rounding could go
    // either way, so the checks skip it.
    Frames(2);
    EXPECT_FALSE(player().IsPlaying("dodgeLeft"));
    EXPECT_TRUE(player().IsPlaying("run"));
    EXPECT_FLOAT_EQ(player()["run"]->weight, 1.0f);
}

TEST_F(AnimationTest, QueuedAfterALoopWaitsForTheEndOfItsCycle) {
    player().AddClip(AnimationClip("run", 0.5f, WrapMode::Loop));
    player().AddClip(AnimationClip("hangtime", 1.0f, WrapMode::Loop));
    nullPlatform->SetFrameDelta(0.125f);
    player().Play("run");
    Frames(1);
    // Queued with run at 0.125 of its 0.5 s cycle. The fade is due to start at 0.5 - 0.125 =
    // 0.375, so that it finishes together with the cycle.
    player().CrossFadeQueued("hangtime", 0.125f);
    Frames(1); // run at 0.25
    EXPECT_FALSE(player().IsPlaying("hangtime"));
    Frames(1); // run at 0.375: one fade length before its cycle ends
    EXPECT_TRUE(player().IsPlaying("hangtime"));
    EXPECT_TRUE(player().IsPlaying("run")); // fading out
    // A single 0.125 s step covers the whole fade, so run is stopped just as its cycle ends.
    Frames(1);
    EXPECT_FALSE(player().IsPlaying("run"));
}

TEST_F(AnimationTest, PlayDropsWhatWasQueuedOnTheLayer) {
    player().AddClip(AnimationClip("roll", 0.2f));
    player().AddClip(AnimationClip("jump", 0.2f));
    player().AddClip(AnimationClip("run", 1.0f, WrapMode::Loop));
    player().CrossFade("roll", 0.05f);
    player().CrossFadeQueued("run", 0.05f);
    player().Play("jump");
    // The 0.5 s outlasts the 0.2 s jump. Had the queued run survived the Play, it would loop
    // without end and something would still be playing.
    Frames(30);
    EXPECT_FALSE(player().IsPlaying());
}

TEST_F(AnimationTest, EventCallbackMayRemoveItsClipAndAddOthers) {
    int later = 0;
    AnimationClip intro("intro", 1.0f, WrapMode::Loop);
    intro.AddEvent(0.1f, "swap", [&] {
        // The clip is removed while its own event is being dispatched, and the additions that
        // follow can make the player's storage grow. The player must therefore not rely on
        // references into either once a callback returns.
        player().RemoveClip("intro");
        for (int i = 0; i < 16; ++i) player().AddClip(AnimationClip("idle" + std::to_string(i), 1.0f));
        player().Play("idle0");
    });
    intro.AddEvent(0.2f, "later", [&] { ++later; });
    player().AddClip(intro);
    player().Play("intro");
    // One 0.5 s frame passes both 0.1 and 0.2, so "later" would fire too if dispatch went on with
    // the removed clip.
    nullPlatform->SetFrameDelta(0.5f);
    Frames(1);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(player().HasClip("intro"));
    EXPECT_TRUE(player().IsPlaying("idle0"));
    EXPECT_EQ(player().GetClipCount(), 16);
}

TEST_F(AnimationTest, UnknownClipIsRefusedWithAWarning) {
    // The capture has to exist before Play is called, or the warning would be missed.
    LogCapture log;
    EXPECT_FALSE(player().Play("fly"));
    EXPECT_TRUE(log.ContainsText("no clip named 'fly'"));
}

} // namespace
