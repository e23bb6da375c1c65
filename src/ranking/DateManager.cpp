// Calendar arithmetic on UTC seconds, and the hand-over of the week tag to waiting requests.
#include "ranking/DateManager.h"

#include "ranking/TopRunManager.h"

#include "engine/core/Calendar.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"

#include <charconv>

namespace lanebound {

namespace {
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }
} // namespace

// Clears only the state in memory; a pending score in the settings stays.
void DateManager::Reset() {
    serverTime = -1;
    time = -1.0;
    deltaTime = 0;
    RankWeekString.clear();
    serverTimeCallback.clear();
    span = TimeSpan{0};
}

DateManager::DateTime DateManager::TranslateServeTicksToDateTime(std::int64_t ticks) {
    const engine::Calendar::Date d = engine::Calendar::FromSeconds(ticks);
    return {d.year, d.month, d.day, d.hour, d.minute, d.second, d.dayOfWeek, d.dayOfYear};
}

int DateManager::CalcWeekOfYear(std::int64_t date, bool fremdness) { return engine::Calendar::WeekOfYear(date, fremdness); }

// Also sets `deltaTime`, which CheckForNewCalc adds to `time`. So `now` should be the server time
// that belongs to the current `time`, as in GetServerTimeListener.
std::string DateManager::CalcWeekRankString(std::int64_t now) {
    deltaTime = engine::Calendar::SecondsToMidnight(now);
    return engine::Calendar::WeekTag(now);
}

DateManager::TimeSpan DateManager::CalcRemainTimeToWeekend(std::int64_t date, bool fremdness) {
    return {engine::Calendar::SecondsToWeekEnd(date, fremdness)};
}

DateManager::TimeSpan DateManager::CalcRemainTimeToWeekend() {
    // Advances the server time by the real time since it arrived: 1000 received at 20.0 and read
    // at 50.7 gives 1030. It means something only once `serverTime` is known.
    const auto now = serverTime + static_cast<std::int64_t>(engine::Time::RealTime() - time);
    span = CalcRemainTimeToWeekend(now, false);
    return span;
}

std::string DateManager::TopRunRemainTimeToString() {
    if (serverTime < 0) return "";
    const TimeSpan left = CalcRemainTimeToWeekend();
    if (left.seconds < 0) return "";
    // Days are folded into the hours: 183845 seconds, or 2 days 3:04:05, reads "51:04:05  LEFT".
    return std::to_string(left.Days() * 24 + left.Hours()) + ":" + TwoDigits(left.Minutes()) + ":" +
           TwoDigits(left.Seconds()) + "  LEFT";
}

bool DateManager::CheckForNewCalc() {
    // False until a server time has arrived, so an unknown time does not count as a new day.
    // Received at 10 with 3600 seconds to midnight, it turns true after 3610.
    return time >= 0.0 && engine::Time::RealTime() > time + static_cast<double>(deltaTime);
}

void DateManager::AddServerTimeCallBack(const std::string& key, TextListener listener) {
    // One listener per key: a second request replaces the first one still waiting.
    serverTimeCallback[key] = std::move(listener);
}

// Register the listener with AddServerTimeCallBack first. When a new time is needed, listeners
// stay in the map until GetServerTimeListener has parsed one; otherwise they are served at once
// with the current tag.
void DateManager::SetRankWeekString(int score, bool forceGetServeTime) {
    if ((forceGetServeTime && serverTime < 0) || CheckForNewCalc()) {
        // Never lower a waiting score: the standings screen asks with 0.
        if (score > 0 && (!HasPendingScore() || score > PendingScore())) StorePendingScore(score);
        if (TopRunManager* manager = TopRunManager::Instance()) manager->GetServerTime(nullptr);
        return;
    }
    ServeWaiting(score);
}

void DateManager::GetServerTimeListener(const std::optional<std::string>& text) {
    std::int64_t ticks = 0;
    const std::string body = text.value_or("");
    auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), ticks);
    // The whole body must be one integer; even a trailing newline is refused. On failure the
    // clock, the listeners and the pending score stay untouched, so a later answer can still serve
    // them.
    if (body.empty() || error != std::errc() || end != body.data() + body.size()) {
        TopRunManager::Notice("Connect Error.");
        return;
    }
    serverTime = ticks;
    // Taken together with `serverTime`, as later readings measure from this pair.
    time = engine::Time::RealTime();
    RankWeekString = CalcWeekRankString(serverTime);
    ServeWaiting(PendingScore());
}

// Hands each waiting listener over once. Without a manager they keep waiting. With a score of 0
// the push listener is dropped without a request.
void DateManager::ServeWaiting(int score) {
    TopRunManager* manager = TopRunManager::Instance();
    if (!manager) return;
    if (auto push = serverTimeCallback.find("PushScore"); push != serverTimeCallback.end()) {
        // Moved out and erased before the manager is called, so a listener registered under the
        // same key during the call is not erased with it.
        TextListener listener = std::move(push->second);
        serverTimeCallback.erase(push);
        if (score > 0) manager->PushScore(score, "", RankWeekString, "", std::move(listener));
    }
    if (auto pull = serverTimeCallback.find("PullList"); pull != serverTimeCallback.end()) {
        TextListener listener = std::move(pull->second);
        serverTimeCallback.erase(pull);
        manager->PullList("Highscore", 0, 19, "", RankWeekString, "", std::move(listener));
    }
}

bool DateManager::HasPendingScore() {
    const engine::SettingsStore* store = engine::SettingsStore::Current();
    return store && store->HasKey(SCORE_KEY);
}

int DateManager::PendingScore() {
    const engine::SettingsStore* store = engine::SettingsStore::Current();
    return store ? store->GetInt(SCORE_KEY, SCORE_MASK) ^ SCORE_MASK : 0;
}

void DateManager::StorePendingScore(int score) {
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        // XOR with the same mask restores the value: 100 is stored as 0x5A58, and PendingScore
        // turns that back into 100.
        store->SetInt(SCORE_KEY, score ^ SCORE_MASK);
        // Written now: a score the player earned must survive a crash before the push.
        store->Save();
    }
}

void DateManager::DeletePendingScore() {
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->DeleteKey(SCORE_KEY);
        // Saved at once, so that the removed score does not come back after a restart.
        store->Save();
    }
}

} // namespace lanebound
