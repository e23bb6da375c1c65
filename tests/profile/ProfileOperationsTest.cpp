// The profile's operations as the menus and the run see them: amounts stay in range, the dirty
// flag and the events follow every change, unlock rules and the end-of-run popups.
#include "ProfileTestSupport.h"

#include "missions/TasksManager.h"
#include "profile/NotificationsObserver.h"

#include "engine/core/Log.h"

#include <limits>

namespace profile_test {
namespace {

using CharacterType = Characters::CharacterType;

// Counts every profile event and every badge and mission report while it lives.
struct Recorder {
    // Subscribes to eleven profile events and to the two shared managers. The handlers hold this,
    // so a Recorder must stay where it was built. What happened before it was built is not
    // recorded, which is why the tests load and clean the profile first.
    explicit Recorder(GameDataInfo& p) : profile(p) {
        // The inner handler takes auto&&... and ignores what it gets, so one lambda fits events
        // with different argument lists. Only the name is kept, so the recorded events show which
        // event fired and in what order, not with what values.
        auto count = [this](const char* name) { return [this, name](auto&&...) { events.push_back(name); }; };
        handles = {p.onCoinsChanged.Subscribe(count("coins")),
                   p.onKeysChanged.Subscribe(count("keys")),
                   p.onFragmentsChanged.Subscribe(count("fragments")),
                   p.onScoreMultiplierChanged.Subscribe(count("multiplier")),
                   p.onPowerupAmountChanged.Subscribe(count("powerups")),
                   p.onSpawnedObjectChanged.Subscribe(count("spawned")),
                   p.OnCharacterOutfitUnlocked.Subscribe(count("outfit")),
                   p.OnSymbolCollected.Subscribe(count("symbol")),
                   p.OnHelmUnlocked.Subscribe(count("helm")),
                   p.OnAttributeTokensAmountChanged.Subscribe(count("tokens")),
                   p.OnCharacterAttributeTiersChanged.Subscribe(count("tiers"))};
        // Badge reports come from a singleton rather than from the profile, so they go into a list
        // of their own and do not show up when a test compares events.
        badge = NotificationsObserver::instance().OnNotificationDataChanged.Subscribe(
            [this](NotificationsObserver::NotificationType type) { badges.push_back(type); });
        // Missions keep both the target and the amount, because a test compares the full pair.
        mission = TasksManager::Instance().OnPlayerDidThis.Subscribe([this](TaskTarget t, int n) { missions.emplace_back(t, n); });
    }
    // The two managers are reached through singletons that outlive a recorder on the stack.
    // Without these calls the next report from either would run a handler that writes into
    // destroyed vectors.
    ~Recorder() {
        NotificationsObserver::instance().OnNotificationDataChanged.Unsubscribe(badge);
        TasksManager::Instance().OnPlayerDidThis.Unsubscribe(mission);
    }
    GameDataInfo& profile;
    std::vector<engine::EventHandle> handles;
    engine::EventHandle badge = 0, mission = 0;
    // One entry for each firing, in order. Comparing the whole vector therefore catches a missing
    // event, an extra one and a repeated one alike.
    std::vector<std::string> events;
    std::vector<NotificationsObserver::NotificationType> badges;
    std::vector<std::pair<TaskTarget, int>> missions;
};

// Starts each test with a loaded profile whose dirty flag is off, so a flag that is on later comes
// from the test's own calls. Tests built on tables replace the profile for each row when rows must
// not affect each other.
class ProfileOperationsTest : public ProfileTest {
protected:
    // The cleaning is in a void function because the ASSERT macros return from the function they
    // stand in, and a constructor cannot use that form.
    ProfileOperationsTest() : profile(LoadProfile()) { MakeClean(); }
    // As right after a load or a save, without touching the disk.
    void MakeClean() {
        profile->SaveIfDirty();
        // A failure here leaves only MakeClean. The calling test goes on, with the failure
        // recorded.
        ASSERT_FALSE(profile->dirty());
    }
    std::unique_ptr<GameDataInfo> profile;
};

// Each row runs one action on a newly loaded, clean profile and then checks three separate
// results: the value read back, the dirty flag and the exact list of events. They do not imply one
// another: doubling the score fires an event without marking dirty, and raising the highest score
// marks dirty without firing.
TEST_F(ProfileOperationsTest, OperationsKeepRangesMarkDirtyAndFireTheirEvent) {
    struct Case {
        const char* what;
        std::function<void(GameDataInfo&)> act;
        std::function<int(const GameDataInfo&)> read;
        int expected;
        // The flag after the action. It is off before it, so true means that the action itself set
        // it.
        bool dirty;
        // The complete expected list in firing order. Empty means that no profile event may fire
        // at all.
        std::vector<std::string> events;
    };
    // Some expected values rest on starting amounts. Helmets begin at 3, so adding 2 gives 5. The
    // silver chest limit is the container count plus one, here 3 + 1, so a stock of 4 stays 4
    // after adding 2. Coins and keys stop at zero, while stocks and attribute tokens may go
    // negative. Writing the same coins again still fires, but writing true to doubleScore twice
    // gives a single multiplier event.
    const Case cases[] = {
        {"coins below zero", [](auto& p) { p.SetAmountOfCoins(-10); }, [](auto& p) { return p.amountOfCoins(); }, 0, true, {"coins"}},
        {"same coins still fire", [](auto& p) { p.SetAmountOfCoins(0); }, [](auto& p) { return p.amountOfCoins(); }, 0, true, {"coins"}},
        {"keys", [](auto& p) { p.AddKeys(-9); }, [](auto& p) { return p.amountOfKeys(); }, 0, true, {"keys"}},
        {"fragments", [](auto& p) { p.SetAmountOfFragments(12); }, [](auto& p) { return p.amountOfFragments(); }, 12, true, {"fragments"}},
        {"helmet stock", [](auto& p) { p.IncreaseUpgradeAmount(PropType::helmet, 2); }, [](auto& p) { return p.GetUpgradeAmount(PropType::helmet); }, 5, true, {"powerups"}},
        {"silver chests clamp to container + 1",
         [](auto& p) { p.SetUpgradeAmount(PropType::sliverChest, 4); p.IncreaseUpgradeAmount(PropType::sliverChest, 2); },
         [](auto& p) { return p.GetUpgradeAmount(PropType::sliverChest); }, 4, true, {"powerups"}},
        {"using a stock has no floor",
         [](auto& p) { p.UseUpgrade(PropType::headsprint); }, [](auto& p) { return p.GetUpgradeAmount(PropType::headsprint); }, -1, true, {"powerups"}},
        {"not a consumable", [](auto& p) { p.IncreaseUpgradeAmount(PropType::flypack, 1); }, [](auto& p) { return p.GetUpgradeAmount(PropType::flypack); }, 0, false, {}},
        {"set stock is silent", [](auto& p) { p.SetUpgradeAmount(PropType::scorebooster, 7); }, [](auto& p) { return p.GetUpgradeAmount(PropType::scorebooster); }, 7, false, {}},
        {"tokens", [](auto& p) { p.IncreaseAttributeTokensAmount(AttributeType::DM, 3); }, [](auto& p) { return p.GetAttributeTokenAmount(AttributeType::DM); }, 3, true, {"tokens"}},
        {"tokens have no floor", [](auto& p) { p.UseAttributeTokens(AttributeType::FP, 2); }, [](auto& p) { return p.GetAttributeTokenAmount(AttributeType::FP); }, -2, true, {"tokens"}},
        {"token kind unknown", [](auto& p) { p.IncreaseAttributeTokensAmount(AttributeType::NOTSET, 3); }, [](auto& p) { return p.GetAttributeTokenAmountSum(); }, 0, false, {}},
        {"collected tokens", [](auto& p) { p.CollectCharacterPrice(CharacterType::dax, 5); }, [](auto& p) { return p.GetCollectedAmount(CharacterType::dax); }, 5, true, {"symbol"}},
        {"collected tokens floor, silently",
         [](auto& p) { p.DecreaseCollectedCharacterPrice(CharacterType::dax, 5); }, [](auto& p) { return p.GetCollectedAmount(CharacterType::dax); }, 0, false, {}},
        {"tier", [](auto& p) { p.IncreaseCurrentCharacterAttributeTier(CharacterType::ace, AttributeType::CM, 1); },
         [](auto& p) { return p.GetTiersOfCurrentCharacter(CharacterType::ace, AttributeType::CM); }, 1, true, {"tiers"}},
        {"tier without a record", [](auto& p) { p.IncreaseCurrentCharacterAttributeTier(CharacterType::none, AttributeType::CM, 1); },
         [](auto& p) { return p.GetTiersOfCurrentCharacter(CharacterType::none, AttributeType::CM); }, 0, false, {}},
        {"set tier is silent", [](auto& p) { p.SetCurrentCharacterAttributeTier(CharacterType::ace, AttributeType::FP, 3); },
         [](auto& p) { return p.GetTiersOfCurrentCharacter(CharacterType::ace, AttributeType::FP); }, 3, false, {}},
        {"helmet unlock", [](auto& p) { p.UnlockHelmet(Helmets::HelmType::titan); }, [](auto& p) { return int(p.IsHelmetUnlocked(Helmets::HelmType::titan)); }, 1, true, {"helm"}},
        {"highest score only rises", [](auto& p) { p.SetHighestScore(50); p.SetHighestScore(20); }, [](auto& p) { return p.highestScore(); }, 50, true, {}},
        {"equal score changes nothing", [](auto& p) { p.SetHighestScore(0); }, [](auto& p) { return p.highestScore(); }, 0, false, {}},
        {"race result only falls", [](auto& p) { p.SetRaceHighestScore(90); p.SetRaceHighestScore(95); }, [](auto& p) { return p.RaceHighestScore(); }, 90, true, {}},
        {"double score", [](auto& p) { p.doubleScore = true; p.doubleScore = true; }, [](auto& p) { return p.scoreMultiplier(false); }, 2, false, {"multiplier"}},
        {"double coins", [](auto& p) { p.DoubleCoins = true; }, [](auto& p) { return int(bool(p.DoubleCoins)); }, 1, false, {"spawned"}},
        {"advert counter marks dirty on every write", [](auto& p) { p.WatchvideoForCharacter = 0; }, [](auto& p) { return int(p.WatchvideoForCharacter); }, 0, true, {}},
        {"same character", [](auto& p) { p.SetCurrentCharacter(CharacterType::ace); }, [](auto& p) { return int(p.currentCharacter()); }, 0, false, {}},
    };
    for (const Case& c : cases) {
        // A new profile for each row keeps one row's changes out of the next, so the order of the
        // rows does not matter.
        profile = LoadProfile();
        MakeClean();
        // Rows with an unknown kind or a non-consumable log errors on purpose, and the capture
        // takes them while the row runs.
        engine::LogCapture quiet;
        // Built after MakeClean so that nothing fired by loading or saving is counted, and before
        // the action so that nothing it fires is missed.
        Recorder recorder(*profile);
        c.act(*profile);
        // EXPECT rather than ASSERT lets the remaining checks and rows run after a failure, and
        // the row's text names the one that failed.
        EXPECT_EQ(c.read(*profile), c.expected) << c.what;
        EXPECT_EQ(profile->dirty(), c.dirty) << c.what;
        EXPECT_EQ(recorder.events, c.events) << c.what;
    }
}

// Overflow of a signed int is undefined behaviour in C++, so the profile has to stop at the limit
// instead of adding first and looking afterwards. The rows push additions past the top and
// subtractions past the bottom, and expect the nearest limit.
TEST_F(ProfileOperationsTest, EveryAdditionStopsAtTheIntegerLimit) {
    // Constants known at compile time, so the lambdas in the table can use them without capturing
    // anything.
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        std::function<void(GameDataInfo&)> act;
        std::function<int(const GameDataInfo&)> read;
        int expected;
    };
    // For coins, MAX - 5 plus 6 would be one past the limit and stays at MAX, while plus 5 lands
    // on it exactly. Using 2 tokens from MIN + 1 stops at MIN. Two rows overflow in less obvious
    // places: with a container of MAX the chest limit of container plus one does not fit in an
    // int, and giving back MIN character tokens means subtracting a number whose negative does not
    // fit either.
    const Case cases[] = {
        {"coins", [](auto& p) { p.SetAmountOfCoins(MAX - 5); p.AddCoins(6); }, [](auto& p) { return p.amountOfCoins(); }, MAX},
        {"coins to the limit exactly", [](auto& p) { p.SetAmountOfCoins(MAX - 5); p.AddCoins(5); }, [](auto& p) { return p.amountOfCoins(); }, MAX},
        {"keys", [](auto& p) { p.SetAmountOfKeys(MAX); p.AddKeys(1); }, [](auto& p) { return p.amountOfKeys(); }, MAX},
        {"keys spent from the bottom", [](auto& p) { p.SetAmountOfKeys(0); p.AddKeys(MIN); }, [](auto& p) { return p.amountOfKeys(); }, 0},
        {"stock", [](auto& p) { p.SetUpgradeAmount(PropType::helmet, MAX - 1); p.IncreaseUpgradeAmount(PropType::helmet, 2); },
         [](auto& p) { return p.GetUpgradeAmount(PropType::helmet); }, MAX},
        {"stock used at the bottom", [](auto& p) { p.SetUpgradeAmount(PropType::headsprint, MIN); p.UseUpgrade(PropType::headsprint); },
         [](auto& p) { return p.GetUpgradeAmount(PropType::headsprint); }, MIN},
        {"silver chests with a huge container",
         [](auto& p) { p.SetSliverChestContainerCount(MAX); p.SetUpgradeAmount(PropType::sliverChest, MAX); p.IncreaseUpgradeAmount(PropType::sliverChest, 1); },
         [](auto& p) { return p.GetUpgradeAmount(PropType::sliverChest); }, MAX},
        {"tokens", [](auto& p) { p.SetAttributeTokenAmount(AttributeType::CM, MAX); p.IncreaseAttributeTokensAmount(AttributeType::CM, MAX); },
         [](auto& p) { return p.GetAttributeTokenAmount(AttributeType::CM); }, MAX},
        {"tokens used", [](auto& p) { p.SetAttributeTokenAmount(AttributeType::DC, MIN + 1); p.UseAttributeTokens(AttributeType::DC, 2); },
         [](auto& p) { return p.GetAttributeTokenAmount(AttributeType::DC); }, MIN},
        {"token sum", [](auto& p) { p.SetAttributeTokenAmount(AttributeType::CM, MAX); p.SetAttributeTokenAmount(AttributeType::FP, MAX); },
         [](auto& p) { return p.GetAttributeTokenAmountSum(); }, MAX},
        {"character tokens", [](auto& p) { p.CollectCharacterPrice(CharacterType::dax, MAX); p.CollectCharacterPrice(CharacterType::dax, 1); },
         [](auto& p) { return p.GetCollectedAmount(CharacterType::dax); }, MAX},
        {"character tokens given back", [](auto& p) { p.CollectCharacterPrice(CharacterType::dax, MAX); p.DecreaseCollectedCharacterPrice(CharacterType::dax, MIN); },
         [](auto& p) { return p.GetCollectedAmount(CharacterType::dax); }, MAX},
        {"tier", [](auto& p) { p.SetCurrentCharacterAttributeTier(CharacterType::ace, AttributeType::DM, MAX); p.IncreaseCurrentCharacterAttributeTier(CharacterType::ace, AttributeType::DM, 1); },
         [](auto& p) { return p.GetTiersOfCurrentCharacter(CharacterType::ace, AttributeType::DM); }, MAX},
        {"runs", [](auto& p) { p.SetNumberOfRuns(MAX); p.RunCompleted(); }, [](auto& p) { return p.numberOfRuns(); }, MAX},
        {"field addition", [](auto& p) { p.WatchvideoForCharacter = MAX; p.WatchvideoForCharacter += 1; },
         [](auto& p) { return int(p.WatchvideoForCharacter); }, MAX},
    };
    // Only the resulting value is checked here, so the rows need neither a clean dirty flag nor a
    // recorder.
    for (const Case& c : cases) {
        profile = LoadProfile();
        engine::LogCapture quiet;
        c.act(*profile);
        EXPECT_EQ(c.read(*profile), c.expected) << c.what;
    }
    // What the player sees after the save is what the addition kept.
    profile = LoadProfile();
    // 250 coins on top of MAX - 10 would go 240 past the limit, so the sum stops at MAX.
    profile->SetAmountOfCoins(MAX - 10);
    profile->AddCoins(250);
    ASSERT_TRUE(profile->Save());
    // Read through a second profile loaded from disk, which shows that the limit value itself
    // survives writing and reading unchanged.
    EXPECT_EQ(LoadProfile()->amountOfCoins(), MAX);
}

// The table of operations checks that such calls change nothing. This test fixes the other half,
// that each of the three is reported at Error level with its own text, so rewording a message
// means changing it here too.
TEST_F(ProfileOperationsTest, NonConsumablesAreLoggedAndIgnored) {
    // Opened before the calls, since it has to be in place when they log.
    engine::LogCapture log;
    profile->IncreaseUpgradeAmount(PropType::coinmagnet, 1);
    profile->IncreaseAttributeTokensAmount(AttributeType::NOTSET, 1);
    profile->IncreaseCurrentCharacterAttributeTier(CharacterType::none, AttributeType::DC, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Trying to increase upgrade amount for a non-consumable"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Trying to increase upgrade Tokens amount for a non-consumable"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Trying to increase player attribute tiers for a non-consumable"));
}

// The base is the mission set plus one, held between 1 and 30. The booster adds 5, and doubling
// comes last. Set 40 with both gives (30 + 5) * 2 = 70; doubling before the booster would give 65.
// Set 2 with the booster gives 3 + 5 = 8, and set -1 gives 0, which is raised to 1. The cap of 30
// limits the base only, not the result.
TEST_F(ProfileOperationsTest, ScoreMultiplier) {
    struct Case {
        int missionSet;
        bool booster, doubled;
        int expected;
    };
    for (const Case& c : {Case{-1, false, false, 1}, Case{0, false, false, 1}, Case{4, false, false, 5}, Case{40, false, false, 30},
                          Case{40, true, true, 70}, Case{2, true, false, 8}}) {
        // The rows share one profile, so both stored inputs are written every time. The booster is
        // not stored there but passed with the call.
        profile->CurrentMissionSet = c.missionSet;
        profile->doubleScore = c.doubled;
        EXPECT_EQ(profile->scoreMultiplier(c.booster), c.expected) << c.missionSet << c.booster << c.doubled;
    }
}

TEST_F(ProfileOperationsTest, ThemesAndLastSelectedTheme) {
    Recorder recorder(*profile);
    profile->UnlockCharacterTheme(CharacterType::ace, 2);
    // Unlocking a theme already owned does nothing: the checks below find a single list entry, a
    // single outfit event and a single badge report for the two calls.
    profile->UnlockCharacterTheme(CharacterType::ace, 2);
    EXPECT_EQ(profile->characterThemesUnlocked().at(CharacterType::ace), std::vector<int>{2});
    EXPECT_EQ(recorder.events, std::vector<std::string>{"outfit"});
    EXPECT_EQ(recorder.badges, std::vector{NotificationsObserver::NotificationType::CharacterCanUnlock});
    // Theme 0 counts as unlocked although the list of unlocked themes holds only 2.
    EXPECT_TRUE(profile->IsThemeUnlockedForCharacter(CharacterType::ace, 0));
    EXPECT_TRUE(profile->IsThemeUnlockedForCharacter(CharacterType::ace, 2));
    EXPECT_FALSE(profile->IsThemeUnlockedForCharacter(CharacterType::ace, 1));

    // ace has two themes in the catalogue.
    struct Case {
        int stored, reads;
    };
    // The stored index is checked when it is read. 0 to 2 come back as stored, while 3 and -1 fall
    // back to 0. Ownership plays no part: index 1 is returned although only theme 2 has been
    // unlocked.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{-1, 0}}) {
        profile->SetLastSelectedTheme(CharacterType::ace, c.stored);
        EXPECT_EQ(profile->GetIndexForLastSelectedTheme(CharacterType::ace), c.reads) << c.stored;
    }
    profile->SetCurrentCharacter(CharacterType::ace);
    profile->SetCurrentThemeIndex(1);
    EXPECT_EQ(profile->currentThemeIndex(), 1);
}

// The badge compares strictly: coins equal to the price leave it off and one more turns it on.
// Owning the character works differently, since collected tokens equal to the price are enough.
TEST_F(ProfileOperationsTest, UnlockBadgeNeedsMoreThanThePrice) {
    const Characters::Model* cleo = Characters::Find(CharacterType::cleo);
    // The steps below raise the coins to reach the price, which only means something while cleo is
    // sold for coins.
    ASSERT_EQ(cleo->unlockType, Characters::UnlockType::coins);
    // With ace's themes owned, only cleo can light the badge.
    profile->UnlockCharacterTheme(CharacterType::ace, 1);
    profile->UnlockCharacterTheme(CharacterType::ace, 2);
    profile->SetAmountOfCoins(cleo->Price);
    EXPECT_FALSE(profile->CanUnlockCharacterOrCTheme());
    profile->SetAmountOfCoins(cleo->Price + 1);
    EXPECT_TRUE(profile->CanUnlockCharacterOrCTheme());
    // Having enough coins lights the badge but does not hand over the character.
    EXPECT_FALSE(profile->IsCharacterTypeUnlock(CharacterType::cleo));
    // Ownership comes from the collected amount reaching the price. From here on cleo's own price
    // no longer counts for the badge.
    profile->CollectCharacterPrice(CharacterType::cleo, cleo->Price);
    EXPECT_TRUE(profile->IsCharacterTypeUnlock(CharacterType::cleo));
    // Owned characters offer their themes instead: cleo's first theme costs 3000 coins.
    profile->SetAmountOfCoins(3001);
    // The same strict comparison applies to themes: 3001 coins exceed the price of 3000, and
    // exactly 3000 do not.
    EXPECT_TRUE(profile->CanUnlockCharacterOrCTheme());
    profile->SetAmountOfCoins(3000);
    EXPECT_FALSE(profile->CanUnlockCharacterOrCTheme());
    // Two themes of ace, ace itself and cleo.
    EXPECT_EQ(profile->HasUnlockedNumForCharacters(), 4);
}

// The tier is an index into the item's durations. The magnet reads the CM tier and the flypack the
// FP tier; they are set to 2 and 1 so that reading the wrong attribute would pick a different
// entry.
TEST_F(ProfileOperationsTest, PowerupDurationsFollowTheMatchingAttributeTier) {
    profile->SetCurrentCharacterAttributeTier(CharacterType::ace, AttributeType::CM, 2);
    profile->SetCurrentCharacterAttributeTier(CharacterType::ace, AttributeType::FP, 1);
    const Upgrade& magnet = Upgrades::upgrades.at(PropType::coinmagnet);
    EXPECT_EQ(profile->GetPowerupDuration(CharacterType::ace, PropType::coinmagnet), magnet.durations[2]);
    EXPECT_EQ(profile->GetPowerupDuration(CharacterType::ace, PropType::flypack), Upgrades::upgrades.at(PropType::flypack).durations[1]);
    // Helmets use tier 0 whatever the tiers.
    EXPECT_EQ(profile->GetPowerupDuration(CharacterType::ace, PropType::helmet), Upgrades::upgrades.at(PropType::helmet).durations[0]);
    // An item without a duration or a speed gives 0 for each rather than failing.
    EXPECT_EQ(profile->GetPowerupDuration(CharacterType::ace, PropType::goldChest), 0.0f);
    EXPECT_GT(profile->GetPowerupSpeed(PropType::headsprint), 0.0f);
    EXPECT_EQ(profile->GetPowerupSpeed(PropType::goldChest), 0.0f);
}

// The report comes from the check, not from raising a tier, and only when every attribute is at
// its maximum.
TEST_F(ProfileOperationsTest, AllAttributesAtMaximumIsReportedToTheMissions) {
    Recorder recorder(*profile);
    const Characters::Model* ace = Characters::Find(CharacterType::ace);
    for (const auto& attribute : ace->attributes) {
        // Checked before each raise, so at least one attribute is still below its maximum every
        // time. The last raise is followed by no check inside the loop, which is why the mission
        // list must still be empty after it.
        profile->CheckIfCompleteAllAttributesOfACharacter(CharacterType::ace);
        profile->SetCurrentCharacterAttributeTier(CharacterType::ace, attribute.type, attribute.max);
    }
    EXPECT_TRUE(recorder.missions.empty());
    profile->CheckIfCompleteAllAttributesOfACharacter(CharacterType::ace);
    EXPECT_EQ(recorder.missions, (std::vector<std::pair<TaskTarget, int>>{{TaskTarget::CharacterAttributeFull, 1}}));
}

// Two views are available per day. Using both leaves 0, and the count stays 0 until the UTC date
// changes.
TEST_F(ProfileOperationsTest, FreeAttributeViewsRefillOnANewUtcDay) {
    EXPECT_EQ(profile->attributeFreeViewCount(), 2);
    profile->OnAttributeFreeViewFinished();
    profile->OnAttributeFreeViewFinished();
    EXPECT_EQ(profile->attributeFreeViewCount(), 0);
    ProfileClock::SetFixedNow(FixedNow() + std::chrono::hours(11));
    EXPECT_EQ(profile->attributeFreeViewCount(), 0);
    ProfileClock::SetFixedNow(FixedNow() + std::chrono::hours(12));
    // Finishing views and moving the clock come before this, so the dirty check at the end is
    // about the read alone. Asking for the count on a new day gives 2 without marking the profile
    // dirty.
    MakeClean();
    EXPECT_EQ(profile->attributeFreeViewCount(), 2);
    EXPECT_FALSE(profile->dirty());
}

// The weekly best only rises through the setter: 200 after 300 is ignored and sends no second
// badge report.
TEST_F(ProfileOperationsTest, WeeklyBestAndTopRunBadge) {
    Recorder recorder(*profile);
    profile->SetWeeklyHighestScore(300);
    profile->SetWeeklyHighestScore(200);
    EXPECT_EQ(profile->weeklyHighestScore(), 300);
    EXPECT_TRUE(profile->TopRunHasUp());
    EXPECT_EQ(recorder.badges, std::vector{NotificationsObserver::NotificationType::TopRunUp});
    // The reset writes its value even though 10 is below the current 300, which the setter would
    // refuse.
    profile->ResetWeeklyHighestScore(10);
    EXPECT_EQ(profile->weeklyHighestScore(), 10);
}

// The offer needs an empty helmet stock and a day on which it has not been shown. The first check
// fails because a new profile already has helmets.
TEST_F(ProfileOperationsTest, HelmetOfferOncePerDayWithoutHelmets) {
    EXPECT_FALSE(profile->CheckCanShowHelmetPopup());
    profile->SetUpgradeAmount(PropType::helmet, 0);
    EXPECT_TRUE(profile->CheckCanShowHelmetPopup());
    // Despite its name this is no question: it records that the offer was shown, which turns the
    // next check off until the date changes.
    profile->HasShowHelmetPopup();
    EXPECT_FALSE(profile->CheckCanShowHelmetPopup());
    ProfileClock::SetFixedNow(FixedNow() + std::chrono::hours(24));
    EXPECT_TRUE(profile->CheckCanShowHelmetPopup());
}

// n runs of bookkeeping with today's daily reward already paid, so only the one-time popups move.
void CompleteRuns(GameDataInfo& p, int n) {
    // Must come before the runs, because RunCompleted looks at the payout day to decide on the
    // daily reward popup.
    p.SetDailyLandingLastPayoutDayOfYear(ProfileClock::LocalDayOfYear(ProfileClock::UtcNow()));
    for (int i = 0; i < n; ++i) p.RunCompleted();
}

// The popups are looked at on the fifth run, the mission hint first and the player menu only once
// the hint is settled. Mission set 2 gives multiplier 3 and still needs the hint; set 4 gives 5
// and does not.
TEST_F(ProfileOperationsTest, EndOfRunPopups) {
    struct Case {
        int missionSet;
        int runs;
        // A HasShown flag also becomes true when its popup is skipped as not needed, so it means
        // settled rather than seen. While a popup is being asked for, its HasShown flag is still
        // false.
        bool hasShownMission, shouldShowMission, hasShownPlayerMenu, shouldShowPlayerMenu;
    };
    const Case cases[] = {
        {2, 4, false, false, false, false},  // fewer than five runs: nothing yet
        {2, 5, false, true, false, false},   // a low multiplier: the mission hint, and stop
        {4, 5, true, false, false, true},    // multiplier 5: hint not needed; one character owned → player menu
    };
    for (const Case& c : cases) {
        profile = LoadProfile();
        // Set before the runs, since the multiplier is judged while a run is completed.
        profile->CurrentMissionSet = c.missionSet;
        CompleteRuns(*profile, c.runs);
        EXPECT_EQ(profile->HasShownMissionPopup(), c.hasShownMission) << c.missionSet << "/" << c.runs;
        EXPECT_EQ(profile->ShouldShowMissionPopup(), c.shouldShowMission) << c.missionSet << "/" << c.runs;
        EXPECT_EQ(profile->HasShownPlayerMenuPopup(), c.hasShownPlayerMenu) << c.missionSet << "/" << c.runs;
        EXPECT_EQ(profile->ShouldShownPlayerMenuPopup(), c.shouldShowPlayerMenu) << c.missionSet << "/" << c.runs;
        EXPECT_EQ(profile->numberOfRuns(), c.runs);
        // The counter returns to 0 on the fifth run: four runs leave 4 and five leave 0.
        EXPECT_EQ(profile->numberOfRunsSinceLastGuideline(), c.runs % 5);
        EXPECT_TRUE(profile->isSaveMePopupEnabled());
    }
    // Two things owned: the character screen is no longer needed.
    profile = LoadProfile();
    profile->CurrentMissionSet = 4;
    // This theme and ace itself make the two owned things. The player menu then counts as shown
    // without ever being asked for.
    profile->UnlockCharacterTheme(CharacterType::ace, 1);
    CompleteRuns(*profile, 5);
    EXPECT_TRUE(profile->HasShownPlayerMenuPopup());
    EXPECT_FALSE(profile->ShouldShownPlayerMenuPopup());
}

TEST_F(ProfileOperationsTest, TheFirstRunDoesNotEnableSaveMeAndAsksForTheDailyReward) {
    // Called directly rather than through CompleteRuns, which would mark today's reward as paid
    // and hide the popup being tested.
    profile->RunCompleted();
    EXPECT_FALSE(profile->isSaveMePopupEnabled());
    EXPECT_TRUE(profile->shouldShowDailyLandingPopup);
    EXPECT_FALSE(profile->hasShowDailyLandingPopup);
    // Paid today: the popup is not asked for again this launch.
    CompleteRuns(*profile, 1);
    EXPECT_FALSE(profile->shouldShowDailyLandingPopup);
    EXPECT_TRUE(profile->hasShowDailyLandingPopup);
    // This was the second run, so the save-me popup is held back for the first run only.
    EXPECT_TRUE(profile->isSaveMePopupEnabled());
}

// A streak survives while the last payout was today or yesterday, and a gap of two days brings it
// to 0. The paid flag, stored as true in every row, stays true only for a payout made today.
TEST_F(ProfileOperationsTest, DailyStreak) {
    // The rows subtract 1 and 2 from the day of the year, so the clock's date must not fall on the
    // first two days of January.
    const int today = ProfileClock::LocalDayOfYear(ProfileClock::UtcNow());
    struct Case {
        int lastPayout, inRow;
        bool paidOut;
        int expected;
        bool isToday, paidAfter;
    };
    for (const Case& c : {Case{today, 3, true, 3, true, true}, Case{today - 1, 3, true, 3, false, false},
                          Case{today - 2, 3, true, 0, false, false}}) {
        // All three stored values are written for each row, because the rows share one profile.
        profile->SetDailyLandingLastPayoutDayOfYear(c.lastPayout);
        profile->SetDailyLandingInRow(c.inRow);
        profile->SetDailyLandingPayedOut(c.paidOut);
        // Starts false, so the true expected in the first row can only have been written by the
        // call.
        bool isToday = false;
        EXPECT_EQ(profile->GetDailyLandingDaysInRow(isToday), c.expected) << c.lastPayout;
        EXPECT_EQ(isToday, c.isToday) << c.lastPayout;
        EXPECT_EQ(profile->DailyLandingPayedOut(), c.paidAfter) << c.lastPayout;
    }
}

} // namespace
} // namespace profile_test
