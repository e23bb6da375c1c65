/*
 * Holds each key's tokens in a map under one mutex, refilling them on demand from the elapsed time
 * rather than by a timer.
 */
#include "rankd/RateLimiter.h"

#include <algorithm>

namespace rankd {

namespace {
// Above this many devices the full buckets are forgotten, so memory stays bounded.
constexpr std::size_t PRUNE_ABOVE = 100000;
} // namespace

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
    if (_perMinute <= 0) return true;
    std::lock_guard lock(_mutex);
    const double capacity = _perMinute;
    auto [found, added] = _buckets.try_emplace(key, Bucket{capacity, now});
    Bucket& bucket = found->second;
    if (!added) {
        const double seconds = std::chrono::duration<double>(now - bucket.last).count();
        // With a limit of 30, 10 idle seconds add 5 tokens. A `now` taken before another thread's
        // later one counts as zero seconds, never as a loss.
        bucket.tokens = std::min(capacity, bucket.tokens + std::max(0.0, seconds) * capacity / 60.0);
        bucket.last = now;
    }
    // `bucket` stays valid: its `last` equals `now`, so Prune cannot erase it.
    if (_buckets.size() > PRUNE_ABOVE) Prune(now);
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

void RateLimiter::Prune(Clock::time_point now) {
    const auto full = std::chrono::seconds(60);
    std::erase_if(_buckets, [&](const auto& entry) { return now - entry.second.last >= full; });
}

} // namespace rankd
