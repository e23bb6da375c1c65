/*
 * Formats one line with a UTC stamp and prints it under a single mutex, so lines from different
 * request threads don't mix; the quiet flag drops it before any work.
 */
#include "rankd/RankLog.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace rankd {

namespace {
std::mutex logMutex;
std::atomic<bool> quiet{false};
} // namespace

void RankLog::SetQuiet(bool value) { quiet = value; }

void RankLog::Write(const char* level, std::string_view text) {
    if (quiet) return;
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard lock(logMutex);
    // The precision bounds the read, since a string_view need not end in a zero byte.
    std::fprintf(stderr, "%s [%s] %.*s\n", stamp, level, static_cast<int>(text.size()), text.data());
}

} // namespace rankd
