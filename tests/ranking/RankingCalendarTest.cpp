// Week tags (weeks from Monday; the last days of December already week 1 of the next year), the
// time left to the week's end and the text forms the profile keeps.
#include "ranking/DateManager.h"
#include "ranking/TopRunData.h"
#include "ranking/TopRunListAdapter.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace lanebound {
namespace {

// Seconds since 1970 of a UTC date and time.
std::int64_t Utc(int y, int m, int d, int hour = 0) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = hour;
    return static_cast<std::int64_t>(timegm(&t));
}

TEST(DateManagerTest, WeekTags) {
    struct Case {
        std::int64_t when;
        const char* tag;
    };
    const Case cases[] = {
        {Utc(2018, 8, 15, 12), "201833"},  // a Wednesday; 1 January 2018 was a Monday
        {Utc(2018, 1, 5), "20181"},
        {Utc(2018, 1, 29, 9), "20185"},    // no zero padding
        {Utc(2018, 12, 29, 12), "201852"}, // 31 December is a Monday and one whole day remains
        {Utc(2018, 12, 30, 12), "20191"},  // less than one whole day remains
        {Utc(2018, 12, 31, 12), "20191"},
        {Utc(2020, 12, 28, 1), "20211"},   // the Monday of the week holding 31 December (a Thursday)
        {Utc(2023, 12, 31, 10), "202353"}, // a Sunday: w = 0, nothing rolls over
    };
    for (const Case& c : cases) EXPECT_EQ(DateManager::CalcWeekRankString(c.when), c.tag) << c.when;
}

TEST(DateManagerTest, TimeLeftRunsToNextMondayMidnight) {
    const std::int64_t wednesdayNoon = Utc(2018, 8, 15, 12);
    EXPECT_EQ(DateManager::CalcRemainTimeToWeekend(wednesdayNoon, false).seconds, Utc(2018, 8, 20) - wednesdayNoon);
    EXPECT_EQ(DateManager::CalcRemainTimeToWeekend(Utc(2018, 8, 20), false).seconds, 7 * 86400) << "Monday 00:00";
    DateManager::Reset();
    EXPECT_EQ(DateManager::TopRunRemainTimeToString(), "") << "no server time yet";
    DateManager::serverTime = Utc(2018, 8, 19, 22) + 1;
    DateManager::time = engine::Time::RealTime();
    EXPECT_EQ(DateManager::TopRunRemainTimeToString(), "1:59:59  LEFT");
    DateManager::Reset();
}

TEST(DateManagerTest, ANewDayNeedsANewTag) {
    DateManager::Reset();
    engine::Time::Reset();
    EXPECT_FALSE(DateManager::CheckForNewCalc()) << "no tag computed yet";
    DateManager::CalcWeekRankString(Utc(2018, 8, 15, 23) + 3599);
    EXPECT_EQ(DateManager::deltaTime, 1);
    DateManager::time = engine::Time::RealTime();
    EXPECT_FALSE(DateManager::CheckForNewCalc());
    engine::Time::BeginFrame(2.0f);
    EXPECT_TRUE(DateManager::CheckForNewCalc());
    DateManager::Reset();
}

TEST(TopRunTextTest, CachedListRoundTripsAndSkipsBrokenPieces) {
    TopRunListAdapter list = TopRunListAdapter::Parse("Ann,1,900,DE;bad;Bo,x,1,FR;Cy,3,100,ZZ");
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[0].playerName, "Ann");
    EXPECT_FALSE(list.rows[1].hasData) << "fewer than 4 parts: a row with no values";
    EXPECT_EQ(list.rows[2].rank, 3);
    PlayerInfo comma{"A,b;c", 2, 50, "DE"};
    EXPECT_EQ(comma.ToString(), "A b c,2,50,DE") << "separators in a name cannot split the row";
    EXPECT_EQ(TopRunListAdapter::Parse("").rows.size(), 0u);
    TopRunListAdapter two;
    two.rows = {{"Ann", 1, 900, "DE"}, {"Bo", -1, 0, "NOTSET"}};
    EXPECT_EQ(two.ToString(), "Ann,1,900,DE;Bo,-1,0,NOTSET");
}

TEST(TopRunTextTest, RecordFormsCutTheNicknameToTwelveCharacters) {
    TopRunData record;
    EXPECT_EQ(record.playerName.rfind("Player", 0), 0u);
    EXPECT_EQ(record.playerName.size(), 12u);
    record.playerName = "FifteenLetters!";
    record.country = "DE";
    record.hasSliverMedal = 2;
    EXPECT_EQ(record.ToUserInfo(), R"({"c":"DE", "w":"201833", "g":0, "s":2, "b":0, "nick":"FifteenLette"})");
    EXPECT_EQ(record.ToJson(), R"({"playerName":"FifteenLette","country":"DE","weekstring":"201833","hasGoldMedal":0,)"
                               R"("hasSliverMedal":2,"hasBronzeMedal":0})");
    EXPECT_EQ(TopRunData::CutCharacters("\xC3\xA4\xC3\xB6\xC3\xBC", 2), "\xC3\xA4\xC3\xB6") << "whole UTF-8 characters";
    TopRunData read;
    read.Parse("not json");
    EXPECT_EQ(read.weekstring, "201833") << "a broken saved record leaves the defaults";
    read.Parse(record.ToJson());
    EXPECT_EQ(read.playerName, "FifteenLette");
    EXPECT_EQ(read.hasSliverMedal, 2);
}

} // namespace
} // namespace lanebound
