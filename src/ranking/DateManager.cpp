// Calendar arithmetic on UTC seconds, and the hand-over of the week tag to waiting requests.
#include "ranking/DateManager.h"

#include "ranking/TopRunManager.h"

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"

#include <charconv>

namespace lanebound {

namespace {
constexpr std::int64_t DAY = 86400;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }


std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }
} // namespace

void DateManager::Reset() {
    serverTime = -1;
    time = -1.0;
    deltaTime = 0;
    RankWeekString.clear();
    serverTimeCallback.clear();
    span = TimeSpan{0};
}

DateManager::DateTime DateManager::TranslateServeTicksToDateTime(std::int64_t ticks) {
    const std::int64_t days = FloorDiv(ticks, DAY);
    const std::int64_t secondOfDay = ticks - days * DAY;
    // Civil date from days (the inverse of DaysFromCivil).
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
    DateTime date{};
    date.year = year;
    date.month = month;
    date.day = day;
    date.hour = static_cast<int>(secondOfDay / 3600);
    date.minute = static_cast<int>(secondOfDay / 60 % 60);
    date.second = static_cast<int>(secondOfDay % 60);
    // 1970-01-01 was a Thursday.
    date.dayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);
    date.dayOfYear = static_cast<int>(days - DaysFromCivil(year, 1, 1) + 1);
    return date;
}

int DateManager::CalcWeekOfYear(std::int64_t date, bool fremdness) {
    const DateTime d = TranslateServeTicksToDateTime(date);
    const DateTime first = TranslateServeTicksToDateTime(DaysFromCivil(d.year, 1, 1) * DAY);
    int j = first.dayOfWeek;
    if (!fremdness) j = (j + 6) % 7;
    return (j + d.dayOfYear + 6) / 7;
}

std::string DateManager::CalcWeekRankString(std::int64_t now) {
    const DateTime d = TranslateServeTicksToDateTime(now);
    const std::int64_t midnight = FloorDiv(now, DAY) * DAY;
    deltaTime = midnight + DAY - now;
    const std::int64_t lastDay = DaysFromCivil(d.year, 12, 31) * DAY;
    const int w = TranslateServeTicksToDateTime(lastDay).dayOfWeek;
    // Whole days left, counted toward zero as a time span's day count is.
    const std::int64_t wholeDays = (lastDay - now) / DAY;
    if (wholeDays < w) return std::to_string(d.year + 1) + "1";
    return std::to_string(d.year) + std::to_string(CalcWeekOfYear(now, false));
}

DateManager::TimeSpan DateManager::CalcRemainTimeToWeekend(std::int64_t date, bool fremdness) {
    int d = TranslateServeTicksToDateTime(date).dayOfWeek;
    if (!fremdness) d = (d + 6) % 7;
    const std::int64_t target = (FloorDiv(date, DAY) + (7 - d)) * DAY;
    return {target - date};
}

DateManager::TimeSpan DateManager::CalcRemainTimeToWeekend() {
    const auto now = serverTime + static_cast<std::int64_t>(engine::Time::RealTime() - time);
    span = CalcRemainTimeToWeekend(now, false);
    return span;
}

std::string DateManager::TopRunRemainTimeToString() {
    if (serverTime < 0) return "";
    const TimeSpan left = CalcRemainTimeToWeekend();
    if (left.seconds < 0) return "";
    return std::to_string(left.Days() * 24 + left.Hours()) + ":" + TwoDigits(left.Minutes()) + ":" +
           TwoDigits(left.Seconds()) + "  LEFT";
}

bool DateManager::CheckForNewCalc() {
    return time >= 0.0 && engine::Time::RealTime() > time + static_cast<double>(deltaTime);
}

void DateManager::AddServerTimeCallBack(const std::string& key, TextListener listener) {
    serverTimeCallback[key] = std::move(listener);
}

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
    if (body.empty() || error != std::errc() || end != body.data() + body.size()) {
        TopRunManager::Notice("Connect Error.");
        return;
    }
    serverTime = ticks;
    time = engine::Time::RealTime();
    RankWeekString = CalcWeekRankString(serverTime);
    ServeWaiting(PendingScore());
}

void DateManager::ServeWaiting(int score) {
    TopRunManager* manager = TopRunManager::Instance();
    if (!manager) return;
    if (auto push = serverTimeCallback.find("PushScore"); push != serverTimeCallback.end()) {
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
        store->SetInt(SCORE_KEY, score ^ SCORE_MASK);
        // Written now: a score the player earned must survive a crash before the push.
        store->Save();
    }
}

void DateManager::DeletePendingScore() {
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->DeleteKey(SCORE_KEY);
        store->Save();
    }
}

} // namespace lanebound
