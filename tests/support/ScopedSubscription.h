// A test's listener on an event that outlives the test (a static event, a process-wide singleton's):
// unsubscribed when the scope ends, also when a failed assertion leaves the test early, so the
// listener never runs later with the test's locals gone.
#pragma once

#include "engine/core/Event.h"

#include <utility>

namespace testing_support {

template <typename... Args>
class ScopedSubscription {
public:
    ScopedSubscription(engine::Event<Args...>& event, typename engine::Event<Args...>::Callback callback)
        : _event(event), _handle(event.Subscribe(std::move(callback))) {}
    ~ScopedSubscription() { _event.Unsubscribe(_handle); }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;

private:
    engine::Event<Args...>& _event;
    engine::EventHandle _handle;
};

} // namespace testing_support
