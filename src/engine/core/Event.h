// Subscriber lists invoked synchronously in subscription order.
// Subscribing or unsubscribing from inside a callback is safe: a listener removed during an
// invocation is not called afterwards, one added during it is called from the next invocation on.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription; 0 means "not subscribed".
using EventHandle = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    EventHandle Subscribe(Callback callback) {
        EventHandle handle = ++_nextHandle;
        _listeners.push_back({handle, std::move(callback)});
        return handle;
    }

    // Removes a subscription; unknown or zero handles are ignored.
    void Unsubscribe(EventHandle handle) {
        if (handle == 0) return;
        for (auto& listener : _listeners) {
            if (listener.handle == handle) listener.handle = 0;
        }
        if (_invoking == 0) Compact();
    }

    // Unsubscribes the handle (if any) and clears it, for the usual "subscribe once" pattern.
    void Unsubscribe(EventHandle* handle) {
        Unsubscribe(*handle);
        *handle = 0;
    }

    void Invoke(Args... args) {
        ++_invoking;
        // Listeners added during the invocation land past `count` and wait for the next one.
        const std::size_t count = _listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_listeners[i].handle == 0) continue;
            // Copy: the callback may unsubscribe itself and the vector may grow.
            Callback callback = _listeners[i].callback;
            callback(args...);
        }
        if (--_invoking == 0) Compact();
    }

    void operator()(Args... args) { Invoke(args...); }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& listener : _listeners) n += listener.handle != 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        for (auto& listener : _listeners) listener.handle = 0;
        if (_invoking == 0) Compact();
    }

private:
    struct Listener {
        EventHandle handle;
        Callback callback;
    };

    void Compact() {
        std::erase_if(_listeners, [](const Listener& l) { return l.handle == 0; });
    }

    std::vector<Listener> _listeners;
    int _invoking = 0;
    inline static EventHandle _nextHandle = 0;
};

} // namespace engine
