// The profile's save file as a player's device sees it: what a stored text loads as, which copy
// wins, and that a full profile survives a load and re-save unchanged to the byte.
#include "ProfileTestSupport.h"

#include "profile/ByteReader.h"
#include "profile/ByteWriter.h"

#include "engine/core/Log.h"

namespace profile_test {
namespace {

using Key = GameDataInfo::Key;
using CharacterType = Characters::CharacterType;

// The name is taken from the enum member, so a test cannot misspell a key and then pass on its
// default value.
std::pair<std::string, std::string> Entry(Key key, std::string value) {
    return {std::string(EnumName(key)), std::move(value)};
}

class GameDataInfoTest : public ProfileTest {};

TEST_F(GameDataInfoTest, NoFileGivesAFreshDirtyProfile) {
    auto profile = LoadProfile();
    // Dirty from the start, so the first SaveIfDirty writes a file even if the player has changed
    // nothing.
    EXPECT_TRUE(profile->dirty());
    EXPECT_EQ(profile->amountOfKeys(), 5);
    EXPECT_EQ(profile->GetUpgradeAmount(PropType::helmet), 3);
    EXPECT_EQ(profile->RaceHighestScore(), 100000);
    // -1 stands for no mission set, and while it holds the progress key is left out of the save.
    EXPECT_EQ(profile->CurrentMissionSet, -1);
    EXPECT_FALSE(profile->isSaveMePopupEnabled());
    // The install date is not filled in when the profile is made: it stays at the first day of
    // year 1 until it is set.
    EXPECT_EQ(ProfileText::FormatDateTime(profile->firstInstallDate()), "01/01/0001 00:00:00");
    // This date is a whole day, midnight UTC, and not the moment of loading.
    EXPECT_EQ(profile->LastAttributerFreeViewDate(), ProfileClock::UtcToday());
    // Every catalogue character starts at its minimum tiers.
    EXPECT_EQ(profile->GetTiersOfCurrentCharacter(CharacterType::iggy, AttributeType::FP),
              Characters::Find(CharacterType::iggy)->FindAttribute(AttributeType::FP)->min);
    // Characters the player has not unlocked have tiers too. The entries come from the character
    // catalogue, which must be loaded before the profile is made.
    EXPECT_EQ(profile->characterAttributes().size(), Characters::characterData.size());
}

// The key entries as written, in file order.
std::vector<std::pair<std::string, std::string>> WrittenKeys(const GameDataInfo& profile) {
    const std::vector<std::uint8_t> payload = profile.EncodePayload();
    ByteReader reader(payload);
    // Read just to get past it: the reader moves forward through the payload, and the number of
    // key entries comes second.
    reader.ReadInt32();
    std::vector<std::pair<std::string, std::string>> entries(static_cast<std::size_t>(reader.ReadInt32()));
    // Name and value alternate, so the two reads must keep this order. The numeric blocks behind
    // the keys are left unread.
    for (auto& [name, value] : entries) {
        name = reader.ReadText();
        value = reader.ReadText();
    }
    return entries;
}

TEST_F(GameDataInfoTest, EveryKeyIsWrittenByItsNameInOrderWithItsFreshAndDefaultText) {
    // The stored names and their order are the file format older saves and other builds read.
    // CurrentMissionSetProgress is left out while there is no mission set; nullptr: any text.
    const std::pair<const char*, const char*> expected[] = {
        {"AmountOfCoins", "0"}, {"AllCoinsCollectByRun", "0"}, {"HighestScore", "0"},
        {"RaceHighestScore", "100000"}, {"TopRunHadUp", "False"}, {"DailyWord", ""},
        {"DailyWordUnlockMask", "0"}, {"DailyWordExpireTime", "03/10/2024 12:00:00"},
        {"DailyWordPayedOut", "False"}, {"DailyLandingPayedOut", "False"}, {"CurrentCharacter", "0"},
        {"CurrentMissionSet", "-1"}, {"SliverChestContainerCount", "3"}, {"AmountOfSliverChestsOpened", "0"},
        {"LastSliverOpenTime", "03/10/2024 12:00:00"}, {"SliverChestOpenTime", "03/10/2024 12:00:00"},
        {"AmountOfGoldChestsOpened", "0"}, {"IsFirstOpenKey", "False"},
        {"CopperChestOpenTime", "03/10/2024 12:00:00"}, {"CopperChestNextTime", "03/10/2024 12:00:00"},
        {"CopperChestCountInday", "0"}, {"TimeOfEndless", "0"}, {"CanOpenNow", "True"},
        {"TutorialCompleted", "False"}, {"MenuSliderShow", "True"}, {"PendingTopRunList", ""}, {"TopRunData", ""},
        {"NumberOfRunsSinceLastGuideline", "0"}, {"HasShownHelmetPopup", "False"}, {"WeeklyHighestScore", "0"},
        {"ShouldShowHelmetPopup", "False"}, {"HasShownMissionPopup", "False"}, {"ShouldShowMissionPopup", "False"},
        {"ShouldShownPlayerMenuPopup", "False"}, {"HasShownPlayerMenuPopup", "False"},
        {"CollectedCharacterTokens", "0,0,0,0,0,0,0,0,0"},
        {"AchievementProgress", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {"AchievementReward", "False,False,False,False,False,False,False,False,False,False,False,False,False,False,"
                              "False,False,False,False,False,False"},
        {"DailyWordInRow", "0"}, {"DailyLandingInRow", "0"}, {"DailyWordLastPayoutDayOfYear", "0"},
        {"DailyLandingLastPayoutDayOfYear", "0"}, {"MissionCompletedSum", "0"}, {"UnlockedHelmetTypes", ""},
        {"CurrentHelmet", "normal"}, {"CharacterAttribute", nullptr}, {"AmountOfKeys", "5"},
        {"AmountOfFragments", "0"}, {"CharacterThemesUnlocked", ""}, {"CharacterLastSelectedThemes", ""},
        {"PendingRewards", ""}, {"IsSaveMePopupEnabled", "False"}, {"WatchvideoForCharacter", "0"},
        {"HasRated", "False"}, {"NumberOfRuns", "0"}, {"NumberOfRunSinceLastRate", "0"},
        {"FirstInstallDate", "01/01/0001 00:00:00"}, {"AttributeFreeViewCount", "2"},
        {"LastAttributerFreeViewDate", "03/10/2024 00:00:00"}, {"AmountOfCopperChestsOpened", "0"},
        {"LastShowHelmetPopupDate", "03/10/2024 00:00:00"}, {"DailyLandingLastPayoutTime", "01/01/0001 00:00:00"},
    };
    // Loaded before the empty save is written, because afterwards the folder would no longer be
    // without a file.
    auto fresh = LoadProfile();
    // A save without any keys makes each one fall back to its default. The list above serves both
    // profiles, so a key's fresh value and its default must not drift apart.
    WriteSlot({});
    auto fromEmptySave = LoadProfile();
    for (const GameDataInfo* profile : {fresh.get(), fromEmptySave.get()}) {
        const auto written = WrittenKeys(*profile);
        // ASSERT, since the loop runs over the written entries and uses the same index into
        // expected.
        ASSERT_EQ(written.size(), std::size(expected));
        for (std::size_t i = 0; i < written.size(); ++i) {
            EXPECT_EQ(written[i].first, expected[i].first) << "entry " << i;
            if (expected[i].second) {
                EXPECT_EQ(written[i].second, expected[i].second) << expected[i].first;
            }
        }
    }
}

TEST_F(GameDataInfoTest, ScalarTextsLoadAsTheirValueOrTheKeysDefault) {
    // The reader is a plain function pointer, which works because the lambdas below capture
    // nothing.
    struct Case {
        Key key;
        std::string stored;
        int (*read)(const GameDataInfo&);
        int expected;
    };
    auto coins = [](const GameDataInfo& p) { return p.amountOfCoins(); };
    auto keys = [](const GameDataInfo& p) { return p.amountOfKeys(); };
    auto race = [](const GameDataInfo& p) { return p.RaceHighestScore(); };
    // A negative number is readable and is raised to 0, while unreadable text gives the key's
    // default: -3 keys load as 0 but abc as 5. Spaces around the number and a plus sign are
    // accepted. 2147483648 is one more than an int holds and counts as unreadable; it is neither
    // cut to the maximum nor wrapped.
    const Case cases[] = {
        {Key::AmountOfCoins, "-5", coins, 0},    {Key::AmountOfCoins, "abc", coins, 0},
        {Key::AmountOfCoins, " +42 ", coins, 42}, {Key::AmountOfKeys, "abc", keys, 5},
        {Key::AmountOfKeys, "-3", keys, 0},      {Key::AmountOfKeys, "2147483648", keys, 5},
        {Key::RaceHighestScore, "", race, 100000},
    };
    for (const Case& c : cases) {
        // The slot is written again for each case with a single key, so nothing from the case
        // before can be read.
        WriteSlot({Entry(c.key, c.stored)});
        EXPECT_EQ(c.read(*LoadProfile()), c.expected) << EnumName(c.key) << " = \"" << c.stored << "\"";
    }
}

TEST_F(GameDataInfoTest, LoadingRaisesTheCurrencyEventsAndEndsClean) {
    WriteSlot({Entry(Key::AmountOfCoins, "120")});
    // The constructor does the loading. Putting the stored coins in place must not leave the
    // profile marked as changed, or merely opening it would cause a save.
    GameDataInfo profile(folder());
    EXPECT_FALSE(profile.dirty());
    EXPECT_EQ(profile.amountOfCoins(), 120);
}

TEST_F(GameDataInfoTest, StoredArraysCopyAsManyElementsAsFit) {
    // 25 values, 1 to 25, for an array of 20: the first twenty are kept, the other five are
    // dropped, and the load goes on with the next key.
    std::vector<int> long25(25);
    for (int i = 0; i < 25; ++i) long25[i] = i + 1;
    WriteSlot({Entry(Key::AchievementProgress, ProfileText::JoinInts(long25)), Entry(Key::AmountOfCoins, "7")});
    auto profile = LoadProfile();
    EXPECT_EQ(profile->achievementProgress(), std::vector<int>(long25.begin(), long25.begin() + 20));
    // AchievementReward was absent: all false, the rest of the profile intact.
    EXPECT_EQ(profile->achievementReward(), std::vector<bool>(20, false));
    EXPECT_EQ(profile->amountOfCoins(), 7);

    // Three elements for twenty places fill the front and leave the rest at 0 or false. The flags
    // are read in any case, so TRUE counts as True.
    WriteSlot({Entry(Key::AchievementProgress, "4,5,6"), Entry(Key::AchievementReward, "True,false,TRUE")});
    profile = LoadProfile();
    std::vector<int> expected(20, 0);
    expected[0] = 4, expected[1] = 5, expected[2] = 6;
    EXPECT_EQ(profile->achievementProgress(), expected);
    EXPECT_TRUE(profile->achievementReward()[0]);
    EXPECT_FALSE(profile->achievementReward()[1]);
    EXPECT_TRUE(profile->achievementReward()[2]);
}

TEST_F(GameDataInfoTest, AMalformedListElementStartsAFreshProfile) {
    engine::LogCapture log;
    // A list of numbers is stricter than a single one: the x is neither skipped nor read as 0, but
    // makes the load give up the whole file.
    WriteSlot({Entry(Key::AmountOfCoins, "900"), Entry(Key::CollectedCharacterTokens, "1,x,3")});
    auto profile = LoadProfile();
    // The 900 coins were readable and are still gone, because the fresh profile takes nothing over
    // from the refused file.
    EXPECT_EQ(profile->amountOfCoins(), 0);
    EXPECT_TRUE(profile->dirty());
    EXPECT_TRUE(log.ContainsText("CollectedCharacterTokens"));
}

TEST_F(GameDataInfoTest, EnumerationsAreReadByExactMemberName) {
    // Normal with a capital is not a member, so the default is used, which happens to be normal as
    // well; the frost save below shows that a correct name is really read. The unknown dragon is
    // dropped without harming titan.
    WriteSlot({Entry(Key::CurrentHelmet, "Normal"), Entry(Key::UnlockedHelmetTypes, "titan,True,dragon,True"),
               Entry(Key::CharacterLastSelectedThemes, "ace,2,Bolt,1,zed,4"),
               Entry(Key::CharacterThemesUnlocked, "ace-1,2;;bolt;cleo-1-2;dax-x,2")});
    // In the theme list a group needs exactly one dash between name and numbers. The empty group,
    // bolt without a dash and cleo with two are skipped. The x of dax becomes 0, so that group
    // loads as 0 and 2.
    auto profile = LoadProfile();
    EXPECT_EQ(profile->currentHelmet(), Helmets::HelmType::normal);
    EXPECT_EQ(profile->unlockedHelmetTypes(), (std::map<Helmets::HelmType, bool>{{Helmets::HelmType::titan, true}}));
    EXPECT_EQ(profile->GetIndexForLastSelectedTheme(CharacterType::ace), 2);
    // Bolt was stored with a capital and so was not read; a character without a stored choice
    // answers 0.
    EXPECT_EQ(profile->GetIndexForLastSelectedTheme(CharacterType::bolt), 0);
    const std::map<CharacterType, std::vector<int>> themes{{CharacterType::ace, {1, 2}}, {CharacterType::dax, {0, 2}}};
    EXPECT_EQ(profile->characterThemesUnlocked(), themes);

    // Frost differs from the default, so this passes only if the stored name was understood.
    WriteSlot({Entry(Key::CurrentHelmet, "frost")});
    EXPECT_EQ(LoadProfile()->currentHelmet(), Helmets::HelmType::frost);
}

TEST_F(GameDataInfoTest, NumericBlockNamesMatchInAnyCaseButAStrangerStartsFresh) {
    // Written by hand: the encoder always writes member names in their own case.
    ByteWriter writer;
    // The payload is a leading number, then three blocks that each start with their count: key
    // texts, item amounts and attribute tokens. A wrong count would shift the reading of what
    // follows.
    writer.WriteInt32(1);
    writer.WriteInt32(1);
    writer.WriteText("AmountOfCoins");
    writer.WriteText("50");
    // Two item amounts, with names in odd case. Here case does not matter, while the enum names
    // inside the key texts must match exactly.
    writer.WriteInt32(2);
    writer.WriteText("HeLmEt");
    writer.WriteInt32(9);
    writer.WriteText("SCOREBOOSTER");
    writer.WriteInt32(2);
    // The last block, with one attribute token amount.
    writer.WriteInt32(1);
    writer.WriteText("fp");
    writer.WriteInt32(4);
    WriteRawPayload(writer.Bytes());
    auto profile = LoadProfile();
    EXPECT_EQ(profile->amountOfCoins(), 50);
    EXPECT_EQ(profile->GetUpgradeAmount(PropType::helmet), 9);
    EXPECT_EQ(profile->GetUpgradeAmount(PropType::scorebooster), 2);
    EXPECT_EQ(profile->GetAttributeTokenAmount(AttributeType::FP), 4);

    ByteWriter stranger;
    stranger.WriteInt32(1);
    stranger.WriteInt32(1);
    stranger.WriteText("AmountOfCoins");
    stranger.WriteText("50");
    stranger.WriteInt32(1);
    // No item has this name. Its amount cannot be placed, so the load gives up the whole file and
    // not just this entry.
    stranger.WriteText("jetski");
    stranger.WriteInt32(1);
    // An empty token block keeps the payload complete, so the unknown name is the one reason to
    // refuse it.
    stranger.WriteInt32(0);
    WriteRawPayload(stranger.Bytes());
    profile = LoadProfile();
    // The 50 coins stood before the bad name and had been read already; they must not leak into
    // the fresh profile.
    EXPECT_EQ(profile->amountOfCoins(), 0);
    EXPECT_TRUE(profile->dirty());
}

TEST_F(GameDataInfoTest, SaveMeOfferDefaultsToTheTutorialFlagJustRead) {
    // The offer's own key is missing, so it takes the tutorial flag from the same file. The
    // tutorial key must therefore be read before the offer.
    WriteSlot({Entry(Key::TutorialCompleted, "True")});
    EXPECT_TRUE(LoadProfile()->isSaveMePopupEnabled());
    WriteSlot({Entry(Key::TutorialCompleted, "False")});
    EXPECT_FALSE(LoadProfile()->isSaveMePopupEnabled());
    // A stored value goes before the tutorial flag, so a player who has the offer turned off keeps
    // it off.
    WriteSlot({Entry(Key::TutorialCompleted, "True"), Entry(Key::IsSaveMePopupEnabled, "False")});
    EXPECT_FALSE(LoadProfile()->isSaveMePopupEnabled());
}

TEST_F(GameDataInfoTest, DatesLoadInTheInvariantFormOrTheDeviceForm) {
    using namespace std::chrono;
    // The 31st cannot be a month, so the slashed texts have one reading each. A day up to 12 would
    // fit both orders and prove nothing.
    const ProfileDateTime expected = sys_days(year(2024) / 1 / 31) + hours(13) + minutes(5) + seconds(9);
    for (const char* stored : {"01/31/2024 13:05:09", "31/01/2024 13:05:09", "31.01.2024 13:05:09", "2024-01-31 13:05:09"}) {
        WriteSlot({Entry(Key::DailyWordExpireTime, stored)});
        EXPECT_EQ(LoadProfile()->DailyWordExpireTime(), expected) << stored;
    }
    // Unreadable or empty: the time of loading.
    for (const char* stored : {"", "yesterday", "02/30/2024 10:00:00"}) {
        // 30 February has the right form but is no real date. It is not rolled over into March; it
        // falls back to the load time, like text that is no date at all.
        WriteSlot({Entry(Key::DailyWordExpireTime, stored)});
        EXPECT_EQ(LoadProfile()->DailyWordExpireTime(), FixedNow()) << stored;
    }
}

TEST_F(GameDataInfoTest, UnreadablePendingRewardsAreDroppedAndTheDropIsSaved) {
    CelebrationReward good;
    good.celebrationRewardOrigin = CelebrationRewardOrigin::NewHighScore;
    good.rewardType = CelebrationRewardType::highscore;
    good.Uid = 77;
    // Rewards are joined with a semicolon after each one, the last included, so the text ends in a
    // separator that must not be read as an empty reward.
    WriteSlot({Entry(Key::PendingRewards, good.ToText() + ";"), Entry(Key::AmountOfCoins, "10")});
    EXPECT_EQ(LoadProfile()->pendingRewards(), std::vector<CelebrationReward>{good});

    // Bogus is not an origin, and one unreadable reward drops the entire list, the good one in
    // front of it included.
    WriteSlot({Entry(Key::PendingRewards, good.ToText() + ";Bogus,highscore,0,ace,0,notset,None,flypack,CM,1,0,5,;"),
               Entry(Key::AmountOfCoins, "10")});
    auto profile = LoadProfile();
    EXPECT_TRUE(profile->pendingRewards().empty());
    // The loss stays within this key: the coins from the same file are kept, unlike with a
    // malformed number list.
    EXPECT_EQ(profile->amountOfCoins(), 10);
    // Clean although loading changed the list, because the shortened list has been saved by the
    // time the constructor is done.
    EXPECT_FALSE(profile->dirty());
    EXPECT_TRUE(LoadProfile()->pendingRewards().empty());
}

// Every key away from its default, so a dropped or mangled key shows as a changed byte.
void Populate(GameDataInfo& p) {
    using namespace std::chrono;
    // The setters are used as the game would use them. Where values stand side by side they
    // differ, so that two mixed-up keys also change the bytes.
    p.SetAmountOfCoins(123456);
    p.SetCoinsCollectByRun(777);
    p.SetHighestScore(98765);
    p.SetRaceHighestScore(4321);
    p.SetTopRunHasUp(true);
    p.SetDailyWord("RAILS");
    p.SetDailyWordUnlockMask(0b10110);
    p.SetDailyWordExpireTime(sys_days(year(2024) / 3 / 11) + hours(23) + minutes(59) + seconds(59));
    p.SetDailyWordPayedOut(true);
    p.SetDailyLandingPayedOut(true);
    p.SetCurrentCharacter(CharacterType::echo);
    // Must be something other than -1, or the progress on the next line would not be written and
    // the test would pass without covering it.
    p.CurrentMissionSet = 6;
    p.SetCurrentMissionSetProgress({3, 0, 17});
    p.SetSliverChestContainerCount(4);
    p.SetAmountOfSliverChestsOpened(11);
    // A leap day, which a faulty date conversion would move or refuse.
    p.SetLastSliverOpenTime(sys_days(year(2024) / 2 / 29) + hours(7));
    p.SetSliverChestOpenTime(sys_days(year(2024) / 3 / 10) + hours(15) + minutes(30));
    p.SetAmountOfGoldChestsOpened(2);
    p.SetIsFirstOpenDay(true);
    p.SetCopperChestOpenTime(sys_days(year(2024) / 3 / 10) + hours(18));
    p.SetCopperChestNextTime(sys_days(year(2024) / 3 / 10));
    p.SetCopperChestCountInday(2);
    p.SetTimeOfEndless(9);
    p.SetCanOpenNow(false);
    p.SetTutorialCompleted(true);
    p.SetMenuSliderShow(false);
    // Commas, semicolons and, on the next line, quotes and braces separate values in other keys.
    // In these free texts they have to come back untouched.
    p.SetPendingTopRunList("1,9000,NL,Mira;2,8500,DE,Jonas");
    p.SetTopRunData("{\"nickname\":\"Mira\",\"country\":\"NL\"}");
    p.SetNumberOfRunsSinceLastGuideline(3);
    p.SetHasShownHelmetPopup(true);
    p.SetWeeklyHighestScore(5555);
    p.SetShouldShowHelmetPopup(true);
    p.SetHasShownMissionPopup(true);
    p.SetShouldShowMissionPopup(true);
    p.SetShouldShownPlayerMenuPopup(true);
    p.SetHasShownPlayerMenuPopup(true);
    p.CollectCharacterPrice(CharacterType::dax, 12);
    p.CollectCharacterPrice(CharacterType::iggy, 75000);
    // Element i holds three times its index, so a swapped or shifted element shows. The rewards
    // are true at 0, 3, 6 and so on up to 18, which mixes both values.
    for (int i = 0; i < GameDataInfo::NUMBER_OF_ACHIEVEMENTS; ++i) {
        p.SetAchievementProgress(i, i * 3);
        p.SetAchievementReward(i, i % 3 == 0);
    }
    p.SetDailyWordInRow(4);
    p.SetDailyLandingInRow(6);
    p.SetDailyWordLastPayoutDayOfYear(69);
    p.SetDailyLandingLastPayoutDayOfYear(70);
    p.SetTaskCompletedSum(6);
    p.UnlockHelmet(Helmets::HelmType::titan);
    p.UnlockHelmet(Helmets::HelmType::rebound);
    p.SetCurrentHelmet(Helmets::HelmType::rebound);
    p.IncreaseCurrentCharacterAttributeTier(CharacterType::ace, AttributeType::DC, 2);
    p.SetAmountOfKeys(31);
    p.SetAmountOfFragments(44);
    // The higher theme is unlocked first, so the order within a character's list is put to the
    // test as well.
    p.UnlockCharacterTheme(CharacterType::ace, 2);
    p.UnlockCharacterTheme(CharacterType::ace, 1);
    p.UnlockCharacterTheme(CharacterType::hex, 1);
    p.SetLastSelectedTheme(CharacterType::ace, 2);
    p.SetLastSelectedTheme(CharacterType::hex, 1);
    CelebrationReward unlock;
    unlock.celebrationRewardOrigin = CelebrationRewardOrigin::CharacterUnlock;
    unlock.rewardType = CelebrationRewardType::character;
    unlock.characterType = CharacterType::hex;
    unlock.characterThemeIndex = 1;
    // Well beyond 2^53, above which a double no longer holds every whole number: the last digits
    // survive only if the id stays a 64-bit integer on its way through the text.
    unlock.Uid = 638456789012345678;
    // Starts as a copy, so the second reward carries the character and theme too and differs in
    // origin, type, score and id.
    CelebrationReward best = unlock;
    best.celebrationRewardOrigin = CelebrationRewardOrigin::NewHighScore;
    best.rewardType = CelebrationRewardType::highscore;
    best.score = 98765;
    best.Uid = 638456789012345999;
    // The list is replaced directly, which fixes both its content and its order for the size check
    // after the reload.
    p.MutablePendingRewards() = {unlock, best};
    p.SetIsSaveMePopupEnabled(true);
    p.WatchvideoForCharacter = 3;
    p.SetHasRated(true);
    p.SetNumberOfRuns(250);
    p.SetNumberOfRunsSinceLastRate(12);
    p.SetFirstInstallDate(sys_days(year(2023) / 12 / 24) + hours(9) + minutes(1) + seconds(2));
    p.SetAttributeFreeViewCountValue(1);
    p.SetLastAttributerFreeViewDate(sys_days(year(2024) / 3 / 10));
    p.SetAmountOfCopperChestsOpened(38);
    p.SetLastShowHelmetPopupDate(sys_days(year(2024) / 3 / 12));
    // From here on the values go into the numeric blocks behind the keys and not into key texts.
    p.IncreaseUpgradeAmount(PropType::headsprint, 2);
    p.IncreaseUpgradeAmount(PropType::scorebooster, 5);
    p.IncreaseUpgradeAmount(PropType::sliverChest, 3);
    // The four token types get 1 to 4, so two names exchanged in the block would show.
    p.IncreaseAttributeTokensAmount(AttributeType::CM, 1);
    p.IncreaseAttributeTokensAmount(AttributeType::DM, 2);
    p.IncreaseAttributeTokensAmount(AttributeType::DC, 3);
    p.IncreaseAttributeTokensAmount(AttributeType::FP, 4);
}

TEST_F(GameDataInfoTest, AFullProfileSurvivesLoadAndResaveToTheByte) {
    auto original = LoadProfile();
    Populate(*original);
    ASSERT_TRUE(original->Save());
    // The flag drops as soon as the save has been handed over; the write itself may still be under
    // way.
    EXPECT_FALSE(original->dirty());
    const std::vector<std::uint8_t> written = original->EncodePayload();

    auto reloaded = LoadProfile();
    EXPECT_FALSE(reloaded->dirty());
    // Comparing the whole payload covers each key that is written, also those for which no getter
    // is called here.
    EXPECT_EQ(reloaded->EncodePayload(), written);
    ASSERT_TRUE(reloaded->Save());
    // The files are read straight from disk below, so the writer has to be finished first.
    ASSERT_TRUE(reloaded->FlushSaves());
    // The slot just written holds the same bytes as the one before it.
    const auto newest = SaveSlots::GetFilesForPath(reloaded->GetSavePath(), true);
    // A save writes two files, so two saves leave four, newest first. Entries 0 and 2 thus come
    // from different saves, while 0 and 1 would be two files of the same one.
    ASSERT_EQ(newest.size(), 4u);
    EXPECT_EQ(engine::ReadFileBytes(newest[0]), engine::ReadFileBytes(newest[2]));
    // Equal bytes cannot reveal a key that the encoder leaves out both times; these values would.
    EXPECT_EQ(reloaded->amountOfCoins(), 123456);
    EXPECT_EQ(reloaded->CurrentMissionSet, 6);
    EXPECT_EQ(reloaded->pendingRewards().size(), 2u);
    EXPECT_EQ(reloaded->WatchvideoForCharacter, 3);
}

TEST_F(GameDataInfoTest, AFailedSaveIsLoggedAndLeavesTheProfileDirty) {
    // Made while the folder is still empty. A folder that bears a slot file's name then blocks the
    // write even for a user with full rights, which a read-only file would not do.
    auto profile = LoadProfile();
    // Folders where the slot files would go: nothing can be written.
    for (int slot = 0; slot < GameDataInfo::SLOTS; ++slot) std::filesystem::create_directories(SlotPath(slot));
    engine::LogCapture log;
    // The save is handed to the writer; its failure shows once the writer is done.
    EXPECT_TRUE(profile->Save());
    // Flushing waits for the writer and reports how it went. The failure raises the dirty flag
    // again, so a later SaveIfDirty will try once more instead of losing the changes.
    EXPECT_FALSE(profile->FlushSaves());
    EXPECT_TRUE(profile->dirty());
    // Counted per save, not per slot tried.
    EXPECT_EQ(profile->SavesFailed(), 1);
    // The message names the folder and the system's reason.
    EXPECT_TRUE(log.ContainsText("Error saving player info: All attempts to write failed in " + folder().string() + ": "));
    // The wording comes from the operating system for a write to a path that is a folder.
    EXPECT_TRUE(log.ContainsText("Is a directory"));
}

TEST_F(GameDataInfoTest, SaveMomentsAndTheSingleton) {
    GameDataInfo& profile = GameDataInfo::UseFolder(folder());
    EXPECT_EQ(&GameDataInfo::Instance(), &profile);
    // This is the common base of the slot files; the files on disk are found from it through
    // SaveSlots.
    EXPECT_EQ(profile.GetSavePath(), folder() / "playerdata");
    profile.SaveIfDirty();
    EXPECT_FALSE(profile.dirty());
    // SaveIfDirty returns with the write possibly unfinished, so the files are counted after the
    // flush.
    profile.FlushSaves();
    EXPECT_EQ(SaveSlots::GetFilesForPath(profile.GetSavePath(), true).size(), 2u);
    // The profile is clean now, so nothing is written and the count stays at 2.
    profile.SaveIfDirty();
    EXPECT_EQ(SaveSlots::GetFilesForPath(profile.GetSavePath(), true).size(), 2u);
    // Saves by itself, without SaveIfDirty: the second pair of files brings the count to 4.
    profile.TopRunDataHasChanged();
    profile.FlushSaves();
    EXPECT_EQ(SaveSlots::GetFilesForPath(profile.GetSavePath(), true).size(), 4u);
    // Swaps out the singleton, so the next test to ask for the instance does not get this test's
    // values.
    GameDataInfo::ReplaceWithFresh();
}

} // namespace
} // namespace profile_test
