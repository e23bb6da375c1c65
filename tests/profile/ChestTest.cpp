// Chests: the tables' loader, the weighted draw, the copper day, the silver unlock and its key
// price, and an opening that takes its price, pays every item and saves in one change.
#include "ProfileTestSupport.h"

#include "profile/ChestScreenManager.h"
#include "profile/EconomyLedger.h"

namespace profile_test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

// Builds one prize line: a JSON string whose content is itself JSON, so the inner quotes carry a
// backslash. Entries must come escaped to the same depth, which is why callers pass raw strings
// such as {\"itemType\":0}.
std::string Line(const std::string& entries, float weight) {
    return "\"{\\\"entries\\\":[" + entries + "],\\\"weight\\\":" + std::to_string(weight) + "}\"";
}

// Three prize tables (same lines for each kind) and the chest rows.
std::string Tables(const std::string& lines) {
    // The lines form an array, and that array becomes a string inside the outer array. The text is
    // therefore JSON within JSON within JSON, and needs one more round of escaping.
    std::string inner = "[" + lines + "]";
    std::string escaped;
    for (char c : inner) {
        // Backslashes are escaped as well as quotes: \" turns into \\\", which the outer parse
        // brings back to \". Escaping the quotes alone would lose the inner level.
        if (c == '\\' || c == '"') escaped += '\\';
        escaped += c;
    }
    return "[\"" + escaped + "\",\"" + escaped + "\",\"" + escaped + "\"]";
}

constexpr const char* ROWS = R"(["{\"type\":0,\"hours\":4.5,\"pricePerUnit\":0,\"unit\":1}",
                                  "{\"type\":1,\"hours\":2.5,\"pricePerUnit\":2,\"unit\":30}",
                                  "{\"type\":2,\"hours\":0,\"pricePerUnit\":5,\"unit\":6}"])";

class ChestTest : public ProfileTest {
protected:
    ChestTest() {
        // EXPECT, because googletest's ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(Chest::LoadFromText(ReadResource("Text/Chest/Chest.json"), ReadResource("Text/Chest/ChestData.json")));
        GameDataInfo::UseFolder(folder());
        // A fresh profile starts dirty. Saving it here lets a later dirty() check speak for the
        // chest operation alone.
        profile().SaveIfDirty();
    }
    // The profile is a singleton, so it is unloaded before the base fixture is torn down and the
    // next test starts with its own.
    ~ChestTest() override { GameDataInfo::Unload(); }
    GameDataInfo& profile() { return GameDataInfo::Instance(); }
    ChestScreenManager& chests() { return ChestScreenManager::Instance(); }
};

TEST_F(ChestTest, TheShippedTablesLoadAndBrokenOnesAreRefused) {
    ASSERT_TRUE(Chest::LoadFromText(ReadResource("Text/Chest/Chest.json"), ReadResource("Text/Chest/ChestData.json")));
    for (const auto& table : Chest::prizeTables) EXPECT_FALSE(table.empty());
    // Valid prizes, so in the cases that use them the rows are the one thing that can be refused.
    const std::string good = Tables(Line(R"({\"itemType\":0})", 1));
    // In order: no tables, an object in place of the array, a minimum above its maximum, an
    // unknown item type, two rows for three chests, rows out of type order, and a unit of 0, by
    // which no wait can be divided.
    for (const auto& [prizes, rows] : std::vector<std::pair<std::string, std::string>>{
             {"[]", ROWS},
             {"{}", ROWS},
             {Tables(Line(R"({\"itemType\":0,\"min\":5,\"max\":2})", 1)), ROWS},
             {Tables(Line(R"({\"itemType\":42})", 1)), ROWS},
             {good, R"(["{\"type\":0}","{\"type\":1}"])"},
             {good, R"(["{\"type\":1}","{\"type\":0}","{\"type\":2}"])"},
             {good, R"(["{\"type\":0,\"unit\":0}","{\"type\":1}","{\"type\":2}"])"}}) {
        EXPECT_FALSE(Chest::LoadFromText(prizes, rows)) << prizes << " / " << rows;
    }
}

TEST_F(ChestTest, TheDrawWalksTheRunningWeights) {
    // The minimum of each line doubles as its number, so the check below can tell which line was
    // drawn.
    ASSERT_TRUE(Chest::LoadFromText(Tables(Line(R"({\"itemType\":0,\"min\":1})", 1) + "," +
                                           Line(R"({\"itemType\":0,\"min\":2,\"max\":2})", 1) + "," +
                                           Line(R"({\"itemType\":0,\"min\":3,\"max\":3})", 2)),
                                    ROWS));
    struct Case {
        float r;
        int line;
    };
    for (const Case& c : {Case{0.0f, 1}, Case{0.25f, 1}, Case{0.5f, 2}, Case{0.51f, 3}, Case{1.0f, 3}}) {
        EXPECT_EQ(Chest::RollFromPrizeEntry(Chest::Type::Copper, c.r)->entries[0].min, c.line) << c.r;
    }
    // A unit that has begun is paid in full: 95 minutes are three units of 30 and a part, so 4
    // units at 2 keys.
    EXPECT_EQ(Chest::Data(Chest::Type::Sliver).CalcPriceForOpenInmmediately(minutes(95)), 8);
    EXPECT_EQ(Chest::Data(Chest::Type::Gold).GetTotalPrice(), 30);
}

TEST_F(ChestTest, CopperViewsCountPerDayAndTheThirdWaitsTheCopperHours) {
    const ProfileDateTime now = FixedNow();
    for (int view = 1; view <= 3; ++view) {
        // The clock stands still, so the second and third views open while the hour set by the one
        // before is still running. A view is held back by the day's count, not by that wait.
        ASSERT_TRUE(chests().OpenCopper(true)) << view;
        EXPECT_EQ(profile().CopperChestOpenTime(), now + (view < 3 ? hours(1) : minutes(270))) << view;
    }
    EXPECT_FALSE(chests().CanOpenCopper(true));
    EXPECT_FALSE(chests().OpenCopper(false));
    // This total goes on over the days, while the count checked below starts again.
    EXPECT_EQ(profile().AmountOfCopperChestsOpened(), 3);

    // The wait is over on a later day: the free open button starts a new copper day.
    ProfileClock::SetFixedNow(now + hours(24));
    ASSERT_TRUE(chests().OpenCopper(false));
    // The free opening is not counted as a view, and its wait is the short one again: 24 hours
    // later plus 1 makes 25.
    EXPECT_EQ(profile().CopperChestCountInday(), 0);
    EXPECT_EQ(profile().CopperChestOpenTime(), now + hours(25));

    // A clock set back never opens a chest early.
    ProfileClock::SetFixedNow(now);
    // The day's count is 0, so a view is allowed. The free button still has to wait, as the open
    // time stays at 25 hours past this moment.
    EXPECT_TRUE(chests().CanOpenCopper(true));
    EXPECT_GT(profile().CopperWaitingTime().count(), 0);
}

TEST_F(ChestTest, ASilverChestUnlocksOnItsTimerOrOpensAtOnceForKeys) {
    ASSERT_TRUE(Chest::LoadFromText(ReadResource("Text/Chest/Chest.json"), ROWS));
    const ProfileDateTime now = FixedNow();
    EXPECT_FALSE(chests().StartSilverUnlock());  // none held
    profile().IncreaseUpgradeAmount(PropType::sliverChest, 2);
    ASSERT_TRUE(chests().StartSilverUnlock());
    // One unlock runs at a time: the second chest held cannot be started until the first is
    // opened.
    EXPECT_FALSE(chests().StartSilverUnlock());
    EXPECT_FALSE(chests().OpenSilver());
    // 150 minutes in 30-minute units at 2 keys; 95 minutes later 4 units.
    EXPECT_EQ(chests().SilverOpenNowPrice(), 10);
    // After 55 minutes 95 of the 150 are left, which rounds up to 4 units and 8 keys.
    ProfileClock::SetFixedNow(now + minutes(55));
    EXPECT_EQ(chests().SilverOpenNowPrice(), 8);
    // One key short of the price: the refusal must leave both the keys and the running unlock as
    // they were.
    profile().SetAmountOfKeys(7);
    EXPECT_FALSE(chests().OpenSilverImmediately());
    EXPECT_EQ(profile().amountOfKeys(), 7);
    profile().SetAmountOfKeys(9);
    // The ledger is shared, so it is opened anew with the 9 keys already set; the 8 debited are
    // then the opening's alone.
    EconomyLedger::Shared().Open(0, 9, 0);
    ASSERT_TRUE(chests().OpenSilverImmediately());
    EXPECT_EQ(EconomyLedger::Shared().Of(EconomyLedger::Currency::keys).bySource.at("purchase").debited, 8);
    EXPECT_EQ(profile().GetUpgradeAmount(PropType::sliverChest), 1);
    EXPECT_FALSE(profile().dirty());

    // The second one waits its full time.
    ASSERT_TRUE(chests().StartSilverUnlock());
    // This unlock began at minute 55 and ends at minute 205. The checks stand one minute to either
    // side, at 204 and 206.
    ProfileClock::SetFixedNow(now + minutes(55 + 149));
    EXPECT_FALSE(chests().OpenSilver());
    ProfileClock::SetFixedNow(now + minutes(55 + 151));
    ASSERT_TRUE(chests().OpenSilver());
    EXPECT_FALSE(chests().OpenSilver());
    EXPECT_EQ(profile().GetUpgradeAmount(PropType::sliverChest), 0);
    EXPECT_EQ(profile().AmountOfSliverChestsOpened(), 2);
}

TEST_F(ChestTest, AGoldChestTakesItsKeysAndPaysEveryItemInOneSavedChange) {
    // A single line leaves the draw no choice, so the prize is known in advance except for the
    // second item, whose amount is rolled from 1 to 3.
    ASSERT_TRUE(Chest::LoadFromText(Tables(Line(R"({\"itemType\":0,\"min\":100,\"max\":100},)"
                                                R"({\"itemType\":2,\"min\":1,\"max\":3,\"upgradeTokenType\":3},)"
                                                R"({\"itemType\":3,\"min\":2,\"max\":2,\"propType\":5},)"
                                                R"({\"itemType\":4,\"min\":4,\"max\":4})",
                                                1)),
                                    ROWS));
    EconomyLedger::Shared().Open(profile().amountOfCoins(), profile().amountOfKeys(), profile().amountOfFragments());
    profile().SetAmountOfKeys(35);
    profile().SaveIfDirty();
    const auto prize = chests().BuyGold();
    ASSERT_TRUE(prize);
    EXPECT_EQ(profile().amountOfKeys(), 5);
    EXPECT_EQ(profile().amountOfCoins(), 100);
    // The rolled amount is read back from the profile and then compared with the returned prize,
    // which must report what was really paid.
    const int tokens = profile().GetAttributeTokenAmount(AttributeType::FP);
    EXPECT_GE(tokens, 1);
    EXPECT_LE(tokens, 3);
    EXPECT_EQ(prize->items[1].amount, tokens);
    EXPECT_EQ(profile().GetUpgradeAmount(PropType::headsprint), 2);
    EXPECT_EQ(profile().amountOfFragments(), 4);
    EXPECT_EQ(profile().AmountOfGoldChestsOpened(), 1);
    EXPECT_FALSE(profile().dirty());
    EXPECT_EQ(EconomyLedger::Shared().Of(EconomyLedger::Currency::coins).bySource.at("chest").credited, 100);
    EXPECT_EQ(EconomyLedger::Shared().Of(EconomyLedger::Currency::keys).bySource.at("purchase").debited, 30);
    // The ledger opened at the fresh profile's 5 keys. Setting 35 adds 30 and the chest takes 30,
    // so it closes at 5, in step with the profile.
    EXPECT_EQ(EconomyLedger::Shared().Of(EconomyLedger::Currency::keys).Closing(), 5);

    // Too few keys: nothing is taken or paid.
    EXPECT_FALSE(chests().BuyGold());
    EXPECT_EQ(profile().amountOfKeys(), 5);
    EXPECT_EQ(profile().AmountOfGoldChestsOpened(), 1);
}

TEST_F(ChestTest, TheDailyAwardIsPaidOnceADayEvenWithTheClockSetBack) {
    bool isToday = false;
    profile().GetDailyLandingDaysInRow(isToday);
    ASSERT_FALSE(isToday);
    // The payout records the day of the claim as well as the flag; the cases below depend on that
    // day.
    profile().CompleteDailyLandingPayout();
    EXPECT_EQ(profile().DailyLandingInRow(), 1);
    EXPECT_TRUE(profile().DailyLandingPayedOut());
    struct Case {
        hours shift;
        bool paidToday;
        int streak;
    };
    // Same day; the clock set back two days (still the day of the claim); the next day; a day missed.
    for (const Case& c : {Case{hours(5), true, 1}, Case{hours(-48), true, 1}, Case{hours(24), false, 1}, Case{hours(72), false, 0}}) {
        // The fixed time is noon, so 5 hours more is still the same day. After 24 hours the streak
        // of 1 can go on; after 72 it is broken and reads 0.
        ProfileClock::SetFixedNow(FixedNow() + c.shift);
        EXPECT_EQ(profile().GetDailyLandingDaysInRow(isToday), c.streak) << c.shift.count();
        EXPECT_EQ(isToday, c.paidToday) << c.shift.count();
        EXPECT_EQ(profile().DailyLandingPayedOut(), c.paidToday) << c.shift.count();
        // Raises the flag again after the two paid cases, so the next-day case starts with it set
        // and has to see for itself that a new day has begun.
        if (c.paidToday) profile().SetDailyLandingPayedOut(true);
    }
}

} // namespace
} // namespace profile_test
