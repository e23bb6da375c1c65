// The player's profile: everything owned and achieved between runs, its save file (redundant
// slots "playerdata.0" … "playerdata.4" in the data folder) and the operations that change it.
// Every change keeps values in range, marks the profile dirty and raises its event; the profile
// reaches the disk only when Save or SaveIfDirty is called.
#pragma once

#include "profile/AttributeType.h"
#include "profile/CelebrationReward.h"
#include "profile/Characters.h"
#include "profile/Globals.h"
#include "profile/Helmets.h"
#include "profile/PropType.h"
#include "profile/Saturating.h"

#include "engine/core/Event.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanebound {

class ProfilePayload;

// A profile value that game code reads and writes like a field: reads give the value, writes go
// through the profile's rule for it (range, dirty mark, event).
template <typename T>
class ProfileField {
public:
    ProfileField(const T& value, std::function<void(T)> write) : _value(value), _write(std::move(write)) {}
    ProfileField(const ProfileField&) = delete;
    operator const T&() const { return _value; }
    const T& Get() const { return _value; }
    ProfileField& operator=(T value) {
        _write(std::move(value));
        return *this;
    }
    ProfileField& operator=(const ProfileField& other) { return *this = other.Get(); }
    ProfileField& operator+=(T amount) { return *this = SaturatingAdd(_value, amount); }

private:
    const T& _value;
    std::function<void(T)> _write;
};

class GameDataInfo {
public:
    // The stored keys, in the order they are written.
    enum class Key {
        AmountOfCoins, AllCoinsCollectByRun, HighestScore, RaceHighestScore, TopRunHadUp, DailyWord,
        DailyWordUnlockMask, DailyWordExpireTime, DailyWordPayedOut, DailyLandingPayedOut, CurrentCharacter,
        CurrentMissionSet, SliverChestContainerCount, AmountOfSliverChestsOpened, LastSliverOpenTime,
        SliverChestOpenTime, AmountOfGoldChestsOpened, IsFirstOpenKey, CopperChestOpenTime, CopperChestNextTime,
        CopperChestCountInday, TimeOfEndless, CanOpenNow, TutorialCompleted, MenuSliderShow, PendingTopRunList,
        TopRunData, NumberOfRunsSinceLastGuideline, HasShownHelmetPopup, WeeklyHighestScore, ShouldShowHelmetPopup,
        HasShownMissionPopup, ShouldShowMissionPopup, ShouldShownPlayerMenuPopup, HasShownPlayerMenuPopup,
        CurrentMissionSetProgress, CollectedCharacterTokens, AchievementProgress, AchievementReward, DailyWordInRow,
        DailyLandingInRow, DailyWordLastPayoutDayOfYear, DailyLandingLastPayoutDayOfYear, MissionCompletedSum,
        UnlockedHelmetTypes, CurrentHelmet, CharacterAttribute, AmountOfKeys, AmountOfFragments,
        CharacterThemesUnlocked, CharacterLastSelectedThemes, PendingRewards, IsSaveMePopupEnabled,
        WatchvideoForCharacter, HasRated, NumberOfRuns, NumberOfRunSinceLastRate, FirstInstallDate,
        AttributeFreeViewCount, LastAttributerFreeViewDate, AmountOfCopperChestsOpened, LastShowHelmetPopupDate,
    };
    static constexpr int KEY_COUNT = static_cast<int>(Key::LastShowHelmetPopupDate) + 1;
    static constexpr int NUMBER_OF_ACHIEVEMENTS = 20;
    static constexpr const char* FILE_NAME = "playerdata";
    static constexpr int SLOTS = 5;
    static constexpr int REDUNDANCY = 1;
    // Part of every slot's digest. It must never change: a different text makes every existing
    // save look corrupt.
    static constexpr std::string_view INTEGRITY_TEXT = "5mf7n478jygkvk4ofc1golhk4urgebaca6hhf9641oym09cecka";
    static_assert(INTEGRITY_TEXT.size() == 51);

    // --- Life cycle -----------------------------------------------------------------------------
    // The profile, created on first use in the running world's data folder (else the folder
    // DataFolder::ResolveRoot("") names) and loaded from it.
    static GameDataInfo& Instance();
    // Replaces the profile by one loaded from `folder` (tests, tools); returns it.
    static GameDataInfo& UseFolder(const std::filesystem::path& folder);
    // Replaces the profile by a fresh one in the default folder without reading the disk.
    static void ReplaceWithFresh();
    // Forgets the profile in memory; the next Instance() loads it again (a new launch, in tests).
    static void Unload();

    // Builds the collections, then loads from `folder`/playerdata.
    explicit GameDataInfo(std::filesystem::path folder);
    GameDataInfo(const GameDataInfo&) = delete;
    GameDataInfo& operator=(const GameDataInfo&) = delete;

    // Reads the newest copy that passes its check and decodes, falling through the older ones;
    // when none does (they are then set aside) or there is none, a fresh profile (logged).
    void Load();
    // Every key to its fresh value (coin, key and fragment events fire); stays dirty.
    void InitNew();
    // Encodes and writes the profile, then clears dirty. A failure logs "Error saving player info: "
    // with the reason and leaves dirty as it was. True when written.
    bool Save();
    // Save when dirty.
    void SaveIfDirty();
    // The top-run record changed: mark dirty and save now.
    void TopRunDataHasChanged();
    bool dirty() const { return _dirty; }
    // The profile path: data folder + "/playerdata" (slot files add ".<n>").
    std::filesystem::path GetSavePath() const;
    // The same path, and no external path.
    bool TryGetLoadPaths(std::filesystem::path& path, std::optional<std::filesystem::path>& externalPath) const;
    // The payload Save would write now.
    std::vector<std::uint8_t> EncodePayload() const;

    // --- Currencies -----------------------------------------------------------------------------
    int amountOfCoins() const { return _amountOfCoins; }
    int amountOfKeys() const { return _amountOfKeys; }
    int amountOfFragments() const { return _amountOfFragments; }
    // Store max(value, 0), mark dirty and fire the currency's event even when unchanged.
    void SetAmountOfCoins(int value);
    void SetAmountOfKeys(int value);
    void SetAmountOfFragments(int value);
    // Read, add, write (never below 0, never past the integer's limit).
    void AddCoins(int amount) { SetAmountOfCoins(SaturatingAdd(_amountOfCoins, amount)); }
    void AddKeys(int amount) { SetAmountOfKeys(SaturatingAdd(_amountOfKeys, amount)); }

    // --- Consumable stocks and attribute tokens --------------------------------------------------
    // Stock of helmet, headsprint, sliverChest or scorebooster; 0 for other kinds.
    int GetUpgradeAmount(PropType type) const;
    // Adds (silver chests then clamped to [0, container + 1]); fires onPowerupAmountChanged. Kinds
    // outside the stock log "Trying to increase upgrade amount for a non-consumable".
    void IncreaseUpgradeAmount(PropType type, int amount);
    // Subtracts one (no lower bound: callers check first); fires onPowerupAmountChanged.
    void UseUpgrade(PropType type);
    // Stores without marking dirty or firing.
    void SetUpgradeAmount(PropType type, int num);
    const std::map<PropType, int>& upgradeAmounts() const { return _upgradeAmounts; }
    int GetAttributeTokenAmount(AttributeType type) const;
    // Adds; fires OnAttributeTokensAmountChanged. Unknown kinds log
    // "Trying to increase upgrade Tokens amount for a non-consumable".
    void IncreaseAttributeTokensAmount(AttributeType type, int amount);
    // Subtracts (no lower bound); fires OnAttributeTokensAmountChanged; unknown kinds ignored.
    void UseAttributeTokens(AttributeType type, int amount);
    // Stores for a known kind; fires OnAttributeTokensAmountChanged.
    void SetAttributeTokenAmount(AttributeType type, int amount);
    int GetAttributeTokenAmountSum() const;

    // --- Characters, themes, helmets --------------------------------------------------------------
    Characters::CharacterType currentCharacter() const { return static_cast<Characters::CharacterType>(_currentCharacter); }
    void SetCurrentCharacter(Characters::CharacterType character);
    Helmets::HelmType currentHelmet() const { return _currentHelmet; }
    void SetCurrentHelmet(Helmets::HelmType type);
    // Adds to the collected tokens; tells the badges; fires OnSymbolCollected.
    void CollectCharacterPrice(Characters::CharacterType character, int amount);
    // Subtracts, not below 0; no dirty mark.
    void DecreaseCollectedCharacterPrice(Characters::CharacterType character, int amount);
    int GetCollectedAmount(Characters::CharacterType character) const;
    int CollectedCharacterTokens(Characters::CharacterType character) const { return GetCollectedAmount(character); }
    // Free in the catalogue, or collected tokens ≥ price. False for a character not in the catalogue.
    bool IsCharacterTypeUnlock(Characters::CharacterType character) const;
    // Appends the index unless present (then nothing at all); tells the badges; fires OnCharacterOutfitUnlocked.
    void UnlockCharacterTheme(Characters::CharacterType character, int index);
    bool IsThemeUnlockedForCharacter(Characters::CharacterType character, int index) const;
    // Clears the stored choice; stores index only when > 0.
    void SetLastSelectedTheme(Characters::CharacterType character, int index);
    // The stored choice; 0 when none, when the character has no themes or the index exceeds them.
    int GetIndexForLastSelectedTheme(Characters::CharacterType character) const;
    int currentThemeIndex() const { return GetIndexForLastSelectedTheme(currentCharacter()); }
    void SetCurrentThemeIndex(int index) { SetLastSelectedTheme(currentCharacter(), index); }
    // Records the helmet as unlocked; fires OnHelmUnlocked.
    void UnlockHelmet(Helmets::HelmType type);
    // The stored unlock record (false when absent).
    bool IsHelmetUnlocked(Helmets::HelmType type) const;
    // Unlocked theme entries of all characters plus the unlocked characters.
    int HasUnlockedNumForCharacters() const;
    // Something can be bought right now with more than its price (drives the character badge).
    bool CanUnlockCharacterOrCTheme() const;
    // Fragments held are fewer than the character's price.
    bool IsFragmentUseful(Characters::CharacterType character) const;

    // --- Attribute tiers and power-up values -------------------------------------------------------
    // The character's tier; 0 without a tier record.
    int GetTiersOfCurrentCharacter(Characters::CharacterType character, AttributeType attribute) const;
    // Adds (callers respect the catalogue max); fires OnCharacterAttributeTiersChanged. Without a
    // record logs "Trying to increase player attribute tiers for a non-consumable".
    void IncreaseCurrentCharacterAttributeTier(Characters::CharacterType character, AttributeType attribute, int amount);
    // Stores for a character with a record; no dirty mark.
    void SetCurrentCharacterAttributeTier(Characters::CharacterType character, AttributeType attribute, int value);
    // Every catalogue character without a tier record gets one at its minimum tiers (a character
    // added to the catalogue after the profile was made, or read before the catalogue loaded).
    void AddMissingAttributeTiers();
    // Reports CharacterAttributeFull once when every tier is at least its catalogue max.
    void CheckIfCompleteAllAttributesOfACharacter(Characters::CharacterType character);
    // Seconds of the power-up for the character's tier of the matching attribute (tier 0 for other
    // kinds); 0 without a catalogue record.
    float GetPowerupDuration(Characters::CharacterType character, PropType type) const;
    float GetPowerupDuration(PropType type) const { return GetPowerupDuration(currentCharacter(), type); }
    float GetPowerupSpeed(PropType type) const;
    float GetPowerupLandSpeed(PropType type) const;
    // Free upgrades by advert left today; refills to 2 on a new UTC day (without a dirty mark).
    int attributeFreeViewCount();
    // One free upgrade used.
    void OnAttributeFreeViewFinished();
    // The helmet offer may show: no helmet held and today (UTC) is on or after LastShowHelmetPopupDate.
    bool CheckCanShowHelmetPopup() const;
    // The helmet offer was queued: it may show again from tomorrow (UTC).
    void HasShowHelmetPopup();

    // --- Records and scoring -----------------------------------------------------------------------
    int highestScore() const { return _highestScore; }
    void SetHighestScore(int score);          // stored only when greater
    void ResetHighestScoreTo(int score);      // any different value
    int coinsCollectByRun() const { return _coinsCollectByRun; }
    void SetCoinsCollectByRun(int coins);     // only when greater
    int RaceHighestScore() const { return _raceHighestScore; }
    void SetRaceHighestScore(int result);     // only when lower (lower is better)
    int weeklyHighestScore() const { return _weeklyHighestScore; }
    void SetWeeklyHighestScoreValue(int score);  // only when greater
    void ResetWeeklyHighestScore(int score);     // any different value
    void SetWeeklyHighestScore(int score);       // when greater, then TopRunHasUp = true
    bool TopRunHasUp() const { return _topRunHasUp; }
    void SetTopRunHasUp(bool value);          // on a change also tells the badges
    // clamp(CurrentMissionSet + 1, 1, 30).
    int rawMultiplier() const;
    // rawMultiplier, + 5 while the run's score booster is active, × 2 under double score.
    int scoreMultiplier(bool scoreBoosterActivated) const;
    void SetDoubleScore(bool value);          // a change fires onScoreMultiplierChanged
    void SetDoubleCoins(bool value);          // a change fires onSpawnedObjectChanged("Coin", value)
    int highestMeters() const { return _highestMeters; }
    void SetHighestMeters(int meters);        // any different value; not saved
    // End-of-run bookkeeping: run counters, save-me offer, daily and one-time popup flags.
    void RunCompleted();
    // The daily log-in streak; isToday tells whether today's reward was paid. May reset the streak.
    int GetDailyLandingDaysInRow(bool& isToday);

    // --- Plain stored values -------------------------------------------------------------------
    // Writing a different value marks dirty (unless said otherwise).
#define LANEBOUND_PROFILE_VALUE(Type, getter, Setter, field) \
    Type getter() const { return field; }                   \
    void Setter(Type value) { Assign(field, value); }
    LANEBOUND_PROFILE_VALUE(int, numberOfRuns, SetNumberOfRuns, _numberOfRuns)
    LANEBOUND_PROFILE_VALUE(int, numberOfRunsSinceLastRate, SetNumberOfRunsSinceLastRate, _numberOfRunSinceLastRate)
    LANEBOUND_PROFILE_VALUE(int, numberOfRunsSinceLastGuideline, SetNumberOfRunsSinceLastGuideline, _numberOfRunsSinceLastGuideline)
    LANEBOUND_PROFILE_VALUE(bool, hasRated, SetHasRated, _hasRated)
    LANEBOUND_PROFILE_VALUE(bool, tutorialCompleted, SetTutorialCompleted, _tutorialCompleted)
    LANEBOUND_PROFILE_VALUE(bool, menuSliderShow, SetMenuSliderShow, _menuSliderShow)
    LANEBOUND_PROFILE_VALUE(bool, isSaveMePopupEnabled, SetIsSaveMePopupEnabled, _isSaveMePopupEnabled)
    LANEBOUND_PROFILE_VALUE(bool, isFirstOpenDay, SetIsFirstOpenDay, _isFirstOpenDay)
    LANEBOUND_PROFILE_VALUE(int, TimeOfEndless, SetTimeOfEndless, _timeOfEndless)
    LANEBOUND_PROFILE_VALUE(bool, HasShownHelmetPopup, SetHasShownHelmetPopup, _hasShownHelmetPopup)
    LANEBOUND_PROFILE_VALUE(bool, ShouldShowHelmetPopup, SetShouldShowHelmetPopup, _shouldShowHelmetPopup)
    LANEBOUND_PROFILE_VALUE(bool, HasShownMissionPopup, SetHasShownMissionPopup, _hasShownMissionPopup)
    LANEBOUND_PROFILE_VALUE(bool, ShouldShowMissionPopup, SetShouldShowMissionPopup, _shouldShowMissionPopup)
    LANEBOUND_PROFILE_VALUE(bool, ShouldShownPlayerMenuPopup, SetShouldShownPlayerMenuPopup, _shouldShownPlayerMenuPopup)
    LANEBOUND_PROFILE_VALUE(bool, HasShownPlayerMenuPopup, SetHasShownPlayerMenuPopup, _hasShownPlayerMenuPopup)
    LANEBOUND_PROFILE_VALUE(int, taskCompletedSum, SetTaskCompletedSum, _taskCompletedSum)
    LANEBOUND_PROFILE_VALUE(const std::string&, dailyWord, SetDailyWord, _dailyWord)
    LANEBOUND_PROFILE_VALUE(int, DailyWordUnlockMask, SetDailyWordUnlockMask, _dailyWordUnlockMask)
    LANEBOUND_PROFILE_VALUE(ProfileDateTime, DailyWordExpireTime, SetDailyWordExpireTime, _dailyWordExpireTime)
    LANEBOUND_PROFILE_VALUE(bool, DailyWordPayedOut, SetDailyWordPayedOut, _dailyWordPayedOut)
    LANEBOUND_PROFILE_VALUE(int, DailyWordInRow, SetDailyWordInRow, _dailyWordInRow)
    LANEBOUND_PROFILE_VALUE(int, DailyWordLastPayoutDayOfYear, SetDailyWordLastPayoutDayOfYear, _dailyWordLastPayoutDayOfYear)
    LANEBOUND_PROFILE_VALUE(bool, DailyLandingPayedOut, SetDailyLandingPayedOut, _dailyLandingPayedOut)
    LANEBOUND_PROFILE_VALUE(int, DailyLandingInRow, SetDailyLandingInRow, _dailyLandingInRow)
    LANEBOUND_PROFILE_VALUE(int, DailyLandingLastPayoutDayOfYear, SetDailyLandingLastPayoutDayOfYear, _dailyLandingLastPayoutDayOfYear)
    LANEBOUND_PROFILE_VALUE(int, SliverChestContainerCount, SetSliverChestContainerCount, _sliverChestContainerCount)
    LANEBOUND_PROFILE_VALUE(int, AmountOfSliverChestsOpened, SetAmountOfSliverChestsOpened, _amountOfSliverChestsOpened)
    LANEBOUND_PROFILE_VALUE(ProfileDateTime, LastSliverOpenTime, SetLastSliverOpenTime, _lastSliverOpenTime)
    LANEBOUND_PROFILE_VALUE(ProfileDateTime, SliverChestOpenTime, SetSliverChestOpenTime, _sliverChestOpenTime)
    LANEBOUND_PROFILE_VALUE(int, AmountOfGoldChestsOpened, SetAmountOfGoldChestsOpened, _amountOfGoldChestsOpened)
    LANEBOUND_PROFILE_VALUE(ProfileDateTime, CopperChestOpenTime, SetCopperChestOpenTime, _copperChestOpenTime)
    LANEBOUND_PROFILE_VALUE(ProfileDateTime, CopperChestNextTime, SetCopperChestNextTime, _copperChestNextTime)
    LANEBOUND_PROFILE_VALUE(int, CopperChestCountInday, SetCopperChestCountInday, _copperChestCountInday)
    LANEBOUND_PROFILE_VALUE(int, AmountOfCopperChestsOpened, SetAmountOfCopperChestsOpened, _amountOfCopperChestsOpened)
    LANEBOUND_PROFILE_VALUE(bool, CanOpenNow, SetCanOpenNow, _canOpenNow)
    LANEBOUND_PROFILE_VALUE(ProfileDateTime, LastAttributerFreeViewDate, SetLastAttributerFreeViewDate, _lastAttributerFreeViewDate)
    LANEBOUND_PROFILE_VALUE(ProfileDateTime, LastShowHelmetPopupDate, SetLastShowHelmetPopupDate, _lastShowHelmetPopupDate)
    LANEBOUND_PROFILE_VALUE(const std::string&, PendingTopRunList, SetPendingTopRunList, _pendingTopRunList)
    LANEBOUND_PROFILE_VALUE(const std::string&, TopRunData, SetTopRunData, _topRunData)
#undef LANEBOUND_PROFILE_VALUE
    ProfileDateTime firstInstallDate() const { return _firstInstallDate; }
    void SetFirstInstallDate(ProfileDateTime value);  // marks dirty on every write
    void SetAttributeFreeViewCountValue(int count) { Assign(_attributeFreeViewCount, count); }

    // Collections kept for the features that own them (missions, achievements, pending rewards).
    const std::vector<int>& currentMissionSetProgress() const { return _currentMissionSetProgress; }
    void SetCurrentMissionSetProgress(std::vector<int> progress);
    const std::vector<int>& achievementProgress() const { return _achievementProgress; }
    const std::vector<bool>& achievementReward() const { return _achievementReward; }
    void SetAchievementProgress(int index, int value);
    void SetAchievementReward(int index, bool value);
    const std::vector<CelebrationReward>& pendingRewards() const { return _pendingRewards; }
    std::vector<CelebrationReward>& MutablePendingRewards() {
        _dirty = true;
        return _pendingRewards;
    }
    const std::map<Characters::CharacterType, std::vector<int>>& characterAttributes() const { return _characterAttribute; }
    const std::map<Characters::CharacterType, std::vector<int>>& characterThemesUnlocked() const { return _characterThemesUnlocked; }
    const std::map<Helmets::HelmType, bool>& unlockedHelmetTypes() const { return _unlockedHelmetTypes; }
    void SetCurrentMissionSet(int set) { Assign(_currentMissionSet, set); }

    // Values read and written like fields.
    // The current mission set, -1 before the first; a different value marks dirty.
    ProfileField<int> CurrentMissionSet{_currentMissionSet, [this](int set) { SetCurrentMissionSet(set); }};
    // Adverts watched towards the advert-unlocked character; every write marks dirty.
    ProfileField<int> WatchvideoForCharacter{_watchvideoForCharacter, [this](int count) {
        _watchvideoForCharacter = count;
        _dirty = true;
    }};
    // The double-score power-up is active (doubles the score multiplier); not saved.
    ProfileField<bool> doubleScore{_doubleScore, [this](bool on) { SetDoubleScore(on); }};
    // The double-coins power-up is active; not saved.
    ProfileField<bool> DoubleCoins{_doubleCoins, [this](bool on) { SetDoubleCoins(on); }};

    // Values of this launch only.
    std::optional<CelebrationReward> lastAddedReward;
    int lastTaskCompleted = -1;
    bool hasShowDailyLandingPopup = false;
    bool shouldShowDailyLandingPopup = false;

    // --- Events ---------------------------------------------------------------------------------
    engine::Event<> onCoinsChanged, onKeysChanged, onFragmentsChanged, onScoreMultiplierChanged, onPowerupAmountChanged,
        OnOpenChestEvent;
    engine::Event<std::string, bool> onSpawnedObjectChanged;
    engine::Event<Characters::CharacterType> OnCharacterOutfitUnlocked, OnSymbolCollected;
    engine::Event<Helmets::HelmType> OnHelmUnlocked;
    engine::Event<AttributeType> OnAttributeTokensAmountChanged;
    engine::Event<Characters::CharacterType, AttributeType> OnCharacterAttributeTiersChanged;

private:
    struct KeySpec;
    struct FreshTag {};
    GameDataInfo(std::filesystem::path folder, FreshTag);
    static const std::vector<KeySpec>& KeyTable();
    static std::filesystem::path DefaultFolder();

    void BuildCollections();
    // Throws on any malformed part; the caller turns that into a fresh profile.
    void Apply(const ProfilePayload& payload);
    std::string ValueText(const KeySpec& spec) const;
    template <typename T>
    void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        _dirty = true;
    }

    std::filesystem::path _folder;
    bool _dirty = false;
    bool _doubleScore = false;
    bool _doubleCoins = false;
    int _highestMeters = 0;

    int _amountOfCoins = 0, _coinsCollectByRun = 0, _highestScore = 0, _raceHighestScore = 100000;
    bool _topRunHasUp = false;
    std::string _dailyWord;
    int _dailyWordUnlockMask = 0;
    ProfileDateTime _dailyWordExpireTime{};
    bool _dailyWordPayedOut = false, _dailyLandingPayedOut = false;
    int _currentCharacter = 0, _currentMissionSet = -1, _sliverChestContainerCount = 3, _amountOfSliverChestsOpened = 0;
    ProfileDateTime _lastSliverOpenTime{}, _sliverChestOpenTime{};
    int _amountOfGoldChestsOpened = 0;
    bool _isFirstOpenDay = false;
    ProfileDateTime _copperChestOpenTime{}, _copperChestNextTime{};
    int _copperChestCountInday = 0, _timeOfEndless = 0;
    bool _canOpenNow = true, _tutorialCompleted = false, _menuSliderShow = true;
    std::string _pendingTopRunList, _topRunData;
    int _numberOfRunsSinceLastGuideline = 0;
    bool _hasShownHelmetPopup = false;
    int _weeklyHighestScore = 0;
    bool _shouldShowHelmetPopup = false, _hasShownMissionPopup = false, _shouldShowMissionPopup = false;
    bool _shouldShownPlayerMenuPopup = false, _hasShownPlayerMenuPopup = false;
    std::vector<int> _currentMissionSetProgress;
    std::vector<int> _collectedCharacterPrice;
    std::vector<int> _achievementProgress;
    std::vector<bool> _achievementReward;
    int _dailyWordInRow = 0, _dailyLandingInRow = 0, _dailyWordLastPayoutDayOfYear = 0, _dailyLandingLastPayoutDayOfYear = 0;
    int _taskCompletedSum = 0;
    std::map<Helmets::HelmType, bool> _unlockedHelmetTypes;
    Helmets::HelmType _currentHelmet = Helmets::HelmType::normal;
    std::map<Characters::CharacterType, std::vector<int>> _characterAttribute;
    int _amountOfKeys = 5, _amountOfFragments = 0;
    std::map<Characters::CharacterType, std::vector<int>> _characterThemesUnlocked;
    std::map<Characters::CharacterType, int> _characterLastSelectedThemes;
    std::vector<CelebrationReward> _pendingRewards;
    bool _isSaveMePopupEnabled = false, _hasRated = false;
    int _watchvideoForCharacter = 0;
    int _numberOfRuns = 0, _numberOfRunSinceLastRate = 0;
    ProfileDateTime _firstInstallDate{};
    int _attributeFreeViewCount = 2;
    ProfileDateTime _lastAttributerFreeViewDate{};
    int _amountOfCopperChestsOpened = 0;
    ProfileDateTime _lastShowHelmetPopupDate{};

    std::map<PropType, int> _upgradeAmounts;
    std::map<AttributeType, int> _attributeTokens;
};

template <>
struct EnumNameTable<GameDataInfo::Key> {
    static constexpr std::array<std::string_view, GameDataInfo::KEY_COUNT> names{
        "AmountOfCoins", "AllCoinsCollectByRun", "HighestScore", "RaceHighestScore", "TopRunHadUp", "DailyWord",
        "DailyWordUnlockMask", "DailyWordExpireTime", "DailyWordPayedOut", "DailyLandingPayedOut", "CurrentCharacter",
        "CurrentMissionSet", "SliverChestContainerCount", "AmountOfSliverChestsOpened", "LastSliverOpenTime",
        "SliverChestOpenTime", "AmountOfGoldChestsOpened", "IsFirstOpenKey", "CopperChestOpenTime", "CopperChestNextTime",
        "CopperChestCountInday", "TimeOfEndless", "CanOpenNow", "TutorialCompleted", "MenuSliderShow", "PendingTopRunList",
        "TopRunData", "NumberOfRunsSinceLastGuideline", "HasShownHelmetPopup", "WeeklyHighestScore", "ShouldShowHelmetPopup",
        "HasShownMissionPopup", "ShouldShowMissionPopup", "ShouldShownPlayerMenuPopup", "HasShownPlayerMenuPopup",
        "CurrentMissionSetProgress", "CollectedCharacterTokens", "AchievementProgress", "AchievementReward",
        "DailyWordInRow", "DailyLandingInRow", "DailyWordLastPayoutDayOfYear", "DailyLandingLastPayoutDayOfYear",
        "MissionCompletedSum", "UnlockedHelmetTypes", "CurrentHelmet", "CharacterAttribute", "AmountOfKeys",
        "AmountOfFragments", "CharacterThemesUnlocked", "CharacterLastSelectedThemes", "PendingRewards",
        "IsSaveMePopupEnabled", "WatchvideoForCharacter", "HasRated", "NumberOfRuns", "NumberOfRunSinceLastRate",
        "FirstInstallDate", "AttributeFreeViewCount", "LastAttributerFreeViewDate", "AmountOfCopperChestsOpened",
        "LastShowHelmetPopupDate"};
};

} // namespace lanebound
