// The week calendar of the top list: the server's clock, the week tag it gives ("201833": the
// year and the week of the year, weeks starting on Monday, the last days of December already
// counting as week 1 of the next year), the time left to the week's end and the new-day check.
// Dates are whole seconds since 1970-01-01 00:00 UTC.
#pragma once

#include "ranking/VekoHttpHelper.h"

#include <cstdint>
#include <map>
#include <string>

namespace lanebound {

class DateManager {
public:
    struct DateTime {
        int year, month, day, hour, minute, second;
        int dayOfWeek; // Sunday 0 … Saturday 6
        int dayOfYear; // 1 = 1 January
    };
    struct TimeSpan {
        std::int64_t seconds = 0;
        std::int64_t Days() const { return seconds / 86400; }
        int Hours() const { return static_cast<int>(seconds / 3600 % 24); }
        int Minutes() const { return static_cast<int>(seconds / 60 % 60); }
        int Seconds() const { return static_cast<int>(seconds % 60); }
    };

    // -1 = unknown.
    inline static std::int64_t serverTime = -1;
    // Real-time clock reading when the server time arrived; -1 at start.
    inline static double time = -1.0;
    // Seconds from that moment to the next midnight.
    inline static std::int64_t deltaTime = 0;
    inline static std::string RankWeekString;
    // Listeners waiting for the week tag, by "PushScore" or "PullList".
    inline static std::map<std::string, TextListener> serverTimeCallback;
    inline static TimeSpan span{0};
    // The pending score is kept masked with this (also its read default, so a missing one is 0).
    static constexpr int SCORE_MASK = 0x5A3C;
    static constexpr const char* SCORE_KEY = "Score";

    // Back to the start state (tests, a new game world).
    static void Reset();

    static void AddServerTimeCallBack(const std::string& key, TextListener listener);
    // Serves the waiting listeners with the current week, fetching the server time first when it
    // is unknown (and `forceGetServeTime`) or a new day began.
    static void SetRankWeekString(int score, bool forceGetServeTime);
    static std::string CalcWeekRankString(std::int64_t now);
    static int CalcWeekOfYear(std::int64_t date, bool fremdness);
    static DateTime TranslateServeTicksToDateTime(std::int64_t ticks);
    static TimeSpan CalcRemainTimeToWeekend(std::int64_t date, bool fremdness);
    // From the server's clock now; stored in `span`.
    static TimeSpan CalcRemainTimeToWeekend();
    // "hours:mm:ss  LEFT" of the span to the week's end, or "" when it is not known.
    static std::string TopRunRemainTimeToString();
    // A new day began since the tag was computed.
    static bool CheckForNewCalc();
    static void GetServerTimeListener(const std::optional<std::string>& text);

    // The pending score ("Score", masked) of the running world's settings; 0 when none.
    static bool HasPendingScore();
    static int PendingScore();
    static void StorePendingScore(int score);
    static void DeletePendingScore();

private:
    static void ServeWaiting(int score);
};

} // namespace lanebound
