/*
 * Checks routines written as coroutines: when their steps run, how waits follow game time or real
 * time, and what ends them early. Small routines append words to a shared trace as they pass each
 * point, while an owner component starts them and frames drive them on. Comparing the trace
 * between frames shows how far each routine has come. The last test steps a routine by hand,
 * without an owner or a world.
 */
#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using engine::Routine;
using engine::WaitForRealSeconds;
using engine::WaitForSeconds;

namespace {

std::vector<std::string> trace;

// The name is taken by value because the coroutine keeps its own copy. A reference to the caller's
// temporary would dangle after the first suspension.
Routine Counter(std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        trace.push_back(name + std::to_string(i));
        co_yield Routine::NextFrame;
    }
    trace.push_back(name + "end");
}

Routine Waiter(float seconds, bool real) {
    trace.push_back("before");
    if (real) {
        co_await WaitForRealSeconds(seconds);
    } else {
        co_await WaitForSeconds(seconds);
    }
    trace.push_back("after");
}

Routine Outer() {
    trace.push_back("outer start");
    // The inner routine's first step runs at once, in the same step as the line above.
    co_await Counter("inner", 2);
    trace.push_back("outer end");
}

struct Owner : engine::Component {};

class RoutineTest : public testing_support::EngineFixture {
protected:
    RoutineTest() {
        trace.clear();
        owner = &world().CreateGameObject("owner").AddComponent<Owner>();
    }
    Owner* owner;
};

} // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
    owner->StartRoutine(Counter("c", 2));
    EXPECT_EQ(trace, (std::vector<std::string>{"c0"}));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"c0", "c1"}));
    Frames(1);
    // The third step leaves the loop, writes the last word and ends the routine, which is no
    // longer counted after that same frame.
    EXPECT_EQ(trace.back(), "cend");
    EXPECT_EQ(owner->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, GameTimeWaitIsFrozenAtTimeScaleZeroButRealTimeWaitIsNot) {
    owner->StartRoutine(Waiter(0.5f, false));
    owner->StartRoutine(Waiter(0.5f, true));
    // Both waits have already begun. Sixty frames are about one real second, well past 0.5, while
    // game time stands still.
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "after"), 1); // only the real-time one
    engine::Time::SetTimeScale(1.0f);
    // The game-time wait still needs its full 0.5 seconds, or 30 frames; 29 and 31 lie on either
    // side.
    Frames(29);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "after"), 1);
    Frames(2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "after"), 2);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    owner->StartRoutine(Outer());
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner0"}));
    // The first frame adds inner1. In the second the inner routine ends and the outer one goes on
    // without waiting for another frame.
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner0", "inner1", "innerend", "outer end"}));
}

TEST_F(RoutineTest, StoppingOneOrAllAndDeactivationEndRoutines) {
    auto a = owner->StartRoutine(Counter("a", 100));
    owner->StartRoutine(Counter("b", 100));
    // The first step already ran inside StartRoutine, so a0 stays in the trace and no a1 follows.
    owner->StopRoutine(a);
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "b0", "b1"}));
    owner->StopAllRoutines();
    Frames(3);
    EXPECT_EQ(trace.size(), 3u);

    owner->StartRoutine(Counter("c", 100));
    // The word c0 came from the start itself; with the owner's object inactive, two more frames
    // add nothing.
    owner->gameObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(trace.back(), "c0");
}

TEST(RoutineManualStep, StepIgnoresWaitsLikeAnEnumerator) {
    // There is no fixture here to empty the trace, so words from earlier tests are cleared by
    // hand.
    trace.clear();
    Routine r = Waiter(100.0f, false);
    EXPECT_TRUE(trace.empty()); // lazy until stepped
    // The first step runs up to the wait and returns true because the routine is suspended. The
    // second passes the 100-second wait at once and runs to the end, so it returns false, as does
    // a step on the finished routine.
    EXPECT_TRUE(r.Step());
    EXPECT_FALSE(r.Step()); // the wait is not inspected
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "after"}));
    EXPECT_FALSE(r.Step());
}
