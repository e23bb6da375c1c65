// Requests per minute per device: a token bucket per key that refills at limit/60 per second, so a
// device may burst up to the limit and then keeps to the rate. Safe from every request thread.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace rankd {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // `perMinute` <= 0 allows everything.
    explicit RateLimiter(int perMinute) : _perMinute(perMinute) {}

    // Takes one request from the key's bucket; false when it is empty.
    bool Allow(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    // Forgets buckets that have refilled completely (they behave as new ones).
    void Prune(Clock::time_point now);

    int _perMinute;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
};

} // namespace rankd
