/*
 * Checks when listeners are called: Event copes with its list changing during Invoke, while
 * Variable and VariableBool raise OnChange only when the value really flips.
 */
#include "engine/core/Event.h"
#include "engine/core/Variable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;
using engine::EventHandle;

TEST(Event, InvokesInSubscriptionOrderAndUnsubscribingInsideIsSafe) {
    Event<int> event;
    std::vector<std::string> calls;
    EventHandle second = 0;
    event.Subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        event.Unsubscribe(second); // removes a later listener mid-invocation
    });
    second = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    EventHandle self = 0;
    self = event.Subscribe([&](int v) {
        calls.push_back("c" + std::to_string(v));
        event.Unsubscribe(self);
        event.Subscribe([&](int w) { calls.push_back("d" + std::to_string(w)); }); // waits for next time
    });
    event.Invoke(1);
    // Round one gives a1 and c1: b is removed before its turn, and d is added too late. Round two
    // gives a2 and d2, and a's repeated Unsubscribe of b does nothing.
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1", "a2", "d2"}));
}

TEST(Variable, RaisesOnlyOnChange) {
    engine::Variable<bool> flag;
    int raised = 0;
    flag.OnChange.Subscribe([&](const bool&) { ++raised; });
    // The value starts as false, so this is no change.
    flag.Set(false);
    flag.Set(true);
    flag.Set(true);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(flag.Get());
}

TEST(VariableBool, TrueWhileAnyHolderAndRaisesOnFlipOnly) {
    engine::VariableBool squeezed;
    std::vector<bool> changes;
    squeezed.OnChange.Subscribe([&](bool v) { changes.push_back(v); });
    int a = 0, b = 0;
    squeezed.Add(&a);
    squeezed.Add(&b);
    // A holder counts once however often it is added: one Remove of a and one of b are enough to
    // reach false. The addresses serve only as identities.
    squeezed.Add(&a);
    squeezed.Remove(&a);
    EXPECT_TRUE(squeezed.Get());
    squeezed.Remove(&b);
    squeezed.Remove(&b);
    EXPECT_FALSE(squeezed.Get());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}
