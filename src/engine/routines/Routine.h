// Resumable sequences as C++20 coroutines.
//
// A Routine is lazy: nothing runs until it is stepped. Two ways to step it:
//   - Step(): one resumption, whatever the routine is waiting for. The game controller steps its
//     current sequence this way, once per frame, and never looks at what a step waited on.
//   - Tick(): one scheduled resumption that honours the pending wait (next frame, a game-time
//     deadline, a real-time deadline, or a nested routine). Components' routines run this way.
//
// Inside a routine:
//   co_yield Routine::NextFrame;            wait one frame
//   co_await WaitForSeconds(s);             wait s seconds of game time (frozen at time scale 0)
//   co_await WaitForRealSeconds(s);         wait s seconds of real time
//   co_await SomeRoutine();                 run a nested routine to its end; its first step runs now
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, GameTime, RealTime, Nested };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double deadline = 0.0;
        Handle nested;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspend at the end so the owner sees Done() and destroys the frame.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct NextFrameTag {};
        std::suspend_always yield_value(NextFrameTag) {
            waitKind = WaitKind::None;
            return {};
        }
        // Any other yielded value is a plain "wait one frame", like a null yield.
        template <typename T>
        std::suspend_always yield_value(T&&) {
            waitKind = WaitKind::None;
            return {};
        }
    };

    static constexpr promise_type::NextFrameTag NextFrame{};

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // True when there is a routine and it has not finished.
    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    explicit operator bool() const { return !Done(); }

    // One resumption ignoring waits (a pending nested routine is stepped once instead).
    // Returns true while the routine is still running afterwards, like an enumerator's MoveNext.
    bool Step() { return Advance(false); }

    // One scheduled resumption: does nothing while the pending wait is unmet.
    bool Tick() { return Advance(true); }

    // Destroys the coroutine frame (and any nested routine it owns).
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }

    // Awaiting a routine runs it nested: its first step runs at once inside the awaiting step.
    // A temporary routine lives in the awaiting frame for as long as the await lasts.
    struct NestedAwaiter;
    struct OwningNestedAwaiter;
    NestedAwaiter operator co_await() &;
    OwningNestedAwaiter operator co_await() &&;

private:
    bool Advance(bool honourWaits);
    static bool AdvanceHandle(Handle handle, bool honourWaits);

    Handle _handle;
};

struct Routine::NestedAwaiter {
    Routine& child;
    bool await_ready() { return !child.Step(); }
    void await_suspend(Handle parent) {
        parent.promise().waitKind = WaitKind::Nested;
        parent.promise().nested = child._handle;
    }
    void await_resume() {}
};

struct Routine::OwningNestedAwaiter {
    Routine child;
    bool await_ready() { return !child.Step(); }
    void await_suspend(Handle parent) {
        parent.promise().waitKind = WaitKind::Nested;
        parent.promise().nested = child._handle;
    }
    void await_resume() {}
};

inline Routine::NestedAwaiter Routine::operator co_await() & { return NestedAwaiter{*this}; }
inline Routine::OwningNestedAwaiter Routine::operator co_await() && { return OwningNestedAwaiter{std::move(*this)}; }

// Waits until game time has advanced by the given seconds (checked once per frame).
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

// Waits until real time has advanced by the given seconds; unaffected by the time scale.
struct WaitForRealSeconds {
    explicit WaitForRealSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

} // namespace engine
