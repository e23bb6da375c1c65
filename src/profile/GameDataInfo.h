// The player's profile: everything owned and achieved between runs, its save file (redundant
// slots "playerdata.0" … "playerdata.4" in the data folder) and the operations that change it.
// Every change keeps values in range, marks the profile dirty and raises its event; the profile
// reaches the disk only when Save or SaveIfDirty is called, through a writer thread of its own.
#pragma once

#include "missions/Achievements.h"
#include "profile/AttributeType.h"
#include "profile/CelebrationReward.h"
#include "profile/Characters.h"
#include "profile/GameDataInfoKeys.h"
#include "profile/Helmets.h"
#include "profile/ProfileCodecs.h"
#include "profile/ProfileText.h"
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
#include <type_traits>
#include <vector>

namespace lanebound {

class ProfilePayload;
class SaveWriter;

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

// How a generated accessor hands a stored value over: small values by value, the rest by reference.
template <typename T>
using ProfileParam = std::conditional_t<std::is_trivially_copyable_v<T>, T, const T&>;

class GameDataInfo {
public:
    // The stored keys, in the order they are written (GameDataInfoKeys.h).
#define LANEBOUND_PROFILE_KEY_MEMBER(key, ...) key,
    enum class Key { LANEBOUND_PROFILE_KEYS(LANEBOUND_PROFILE_KEY_MEMBER) };
#undef LANEBOUND_PROFILE_KEY_MEMBER
#define LANEBOUND_PROFILE_KEY_ONE(...) +1
    static constexpr int KEY_COUNT = 0 LANEBOUND_PROFILE_KEYS(LANEBOUND_PROFILE_KEY_ONE);
#undef LANEBOUND_PROFILE_KEY_ONE
    static constexpr int NUMBER_OF_ACHIEVEMENTS = Achievements::NUMBER_OF_ACHIEVEMENTS;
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

    // Builds the collections, then loads from `folder`/playerdata (after any write to it in flight).
    explicit GameDataInfo(std::filesystem::path folder);
    // Waits for the last save to reach the disk.
    ~GameDataInfo();
    GameDataInfo(const GameDataInfo&) = delete;
    GameDataInfo& operator=(const GameDataInfo&) = delete;

    // Reads the newest copy that passes its check and decodes, falling through the older ones;
    // when none does (they are then set aside) or there is none, a fresh profile (logged).
    void Load();
    // Every key to its fresh value (coin, key and fragment events fire); stays dirty.
    void InitNew();
    // Encodes the profile on the calling (frame) thread and hands the bytes to the writer thread,
    // which writes and flushes the slots; a save handed over while another is in flight replaces
    // the one still waiting. Clears dirty. A write that fails is logged as "Error saving player
    // info: " with the reason at the next save or FlushSaves, and the profile is dirty again.
    // True when handed over.
    bool Save();
    // Waits until every save handed over is on the disk (or failed), logging failures as Save
    // says. True when the last write succeeded (or there was none).
    bool FlushSaves();
    // Saves written and failed so far by this profile's writer (as far as FlushSaves or the
    // latest save has collected them).
    int SavesWritten() const { return _savesWritten; }
    int SavesFailed() const { return _savesFailed; }
    // The current profile, if one was made, waits for its saves (the game is quitting).
    static GameDataInfo* Loaded();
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

    // --- Chest timers (UTC) --------------------------------------------------------------------
    // Free copper openings by video are left today (fewer than 3 counted).
    bool CanOpenCopperChestWithFreeView() const { return _copperChestCountInday < 3; }
    // CopperChestOpenTime − now; SliverChestOpenTime − now.
    std::chrono::seconds CopperWaitingTime() const;
    std::chrono::seconds SliverWaitingTime() const;
    // One copper opening: the day's count, a new copper day, the next opening time; fires
    // OnOpenChestEvent.
    void OpenCopperChest();
    // The silver chest in the opener starts unlocking for the silver hours.
    void StartOpenSliverChest();
    // A silver chest was opened now; fires OnOpenChestEvent.
    void OpenSliverChest();
    // The unlock ends an hour ago, then OpenSliverChest.
    void OpenSliverChestImmediately();
    // The unlocked silver chest has not been opened yet.
    bool CanSliverOpenNow() const;

    // --- Records and scoring -----------------------------------------------------------------------
    void SetHighestScore(int score);          // stored only when greater
    void ResetHighestScoreTo(int score);      // any different value
    void SetCoinsCollectByRun(int coins);     // only when greater
    void SetRaceHighestScore(int result);     // only when lower (lower is better)
    void SetWeeklyHighestScoreValue(int score);  // only when greater
    void ResetWeeklyHighestScore(int score);     // any different value
    void SetWeeklyHighestScore(int score);       // when greater, then TopRunHasUp = true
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
    // Today is the day of the last daily claim (or the clock was set back before it); changes nothing.
    bool IsDayOfLastDailyLandingClaim() const;
    // Today's daily award was collected: the streak grows by one, today is marked paid.
    void CompleteDailyLandingPayout();

    // --- Stored values --------------------------------------------------------------------------
    // The accessors the key list generates (GameDataInfoKeys.h): a getter for every VALUE, GETTER
    // and CLAMPED key, and for VALUE keys a setter that stores a different value and marks dirty.
#define LANEBOUND_PROFILE_GETTER(codec, field, getter, Setter) \
    ProfileParam<profile_codec::codec::Type> getter() const { return field; }
#define LANEBOUND_PROFILE_ACCESS_VALUE(codec, field, getter, Setter) \
    LANEBOUND_PROFILE_GETTER(codec, field, getter, Setter)            \
    void Setter(ProfileParam<profile_codec::codec::Type> value) { Assign(field, value); }
#define LANEBOUND_PROFILE_ACCESS_GETTER LANEBOUND_PROFILE_GETTER
#define LANEBOUND_PROFILE_ACCESS_CLAMPED LANEBOUND_PROFILE_GETTER
#define LANEBOUND_PROFILE_ACCESS_OWN(...)
#define LANEBOUND_PROFILE_ACCESSORS(key, codec, field, fallback, fresh, access, getter, Setter) \
    LANEBOUND_PROFILE_ACCESS_##access(codec, field, getter, Setter)
    LANEBOUND_PROFILE_KEYS(LANEBOUND_PROFILE_ACCESSORS)
#undef LANEBOUND_PROFILE_ACCESSORS
#undef LANEBOUND_PROFILE_ACCESS_OWN
#undef LANEBOUND_PROFILE_ACCESS_CLAMPED
#undef LANEBOUND_PROFILE_ACCESS_GETTER
#undef LANEBOUND_PROFILE_ACCESS_VALUE
#undef LANEBOUND_PROFILE_GETTER
    void SetFirstInstallDate(ProfileDateTime value);  // marks dirty on every write
    void SetAttributeFreeViewCountValue(int count) { Assign(_attributeFreeViewCount, count); }

    // Collections kept for the features that own them (missions, achievements, pending rewards).
    void SetCurrentMissionSetProgress(std::vector<int> progress);
    void SetAchievementProgress(int index, int value);
    void SetAchievementReward(int index, bool value);
    std::vector<CelebrationReward>& MutablePendingRewards() {
        _dirty = true;
        return _pendingRewards;
    }
    // The record becomes lastAddedReward; unless its identity is already pending it goes in before
    // the first new-high-score record (unlocks are celebrated first), or last, and marks dirty.
    void AddPendingReward(const CelebrationReward& reward);
    // The first pending record with that identity leaves the list (and lastAddedReward, if it is
    // that one); nothing when none has it.
    void RemovePendingReward(const CelebrationReward& reward);
    void SetCurrentMissionSet(int set) { Assign(_currentMissionSet, set); }

    // --- Missions and achievements (GameDataInfoTasks.cpp) ---------------------------------------
    // Entry 0-2: the current set's progress (0 when absent); 3 on: achievement index - 3.
    int GetCurrentTaskProgress(int index) const;
    // Stores (an index outside the lists is ignored), tells the badges, marks dirty.
    void SetCurrentTaskProgress(int index, int value);
    // When `set` differs: store it, with `resetProgress` the set's progress becomes `count` zeros;
    // marks dirty and fires onScoreMultiplierChanged.
    void InitCurrentTaskSet(int set, int count, bool resetProgress);
    // Sets completed so far; read as 0 it first becomes CurrentMissionSet + 1.
    int CompletedMissionSets();
    // The reward of achievement `index` has been collected (false outside the stored flags).
    bool GetCurrentAchievementAward(int index) const;
    // Some achievement is complete and its reward not yet collected (the achievements badge).
    bool hasAchievementFinishedButNotAward();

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
    struct FreshTag {};
    GameDataInfo(std::filesystem::path folder, FreshTag);
    static std::filesystem::path DefaultFolder();

    void BuildCollections();
    // Logs the writer's finished writes; a failed one leaves the profile dirty. False when the
    // last of them failed.
    bool CollectSaveOutcomes();
    // Throws on any malformed part; the loader then tries the next saved copy.
    void Apply(const ProfilePayload& payload);
    // Every key is written except the mission progress while there is no mission set.
    bool IsWrittenNow(Key key) const { return key != Key::CurrentMissionSetProgress || _currentMissionSet >= 0; }
    template <typename T>
    void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        _dirty = true;
    }

    std::filesystem::path _folder;
    std::unique_ptr<SaveWriter> _writer;
    int _savesWritten = 0;
    int _savesFailed = 0;
    bool _dirty = false;
    bool _doubleScore = false;
    bool _doubleCoins = false;
    int _highestMeters = 0;

    // One field per stored key (GameDataInfoKeys.h); loading or a fresh start gives every one its value.
#define LANEBOUND_PROFILE_FIELD(key, codec, field, ...) profile_codec::codec::Type field{};
    LANEBOUND_PROFILE_KEYS(LANEBOUND_PROFILE_FIELD)
#undef LANEBOUND_PROFILE_FIELD

    std::map<PropType, int> _upgradeAmounts;
    std::map<AttributeType, int> _attributeTokens;
};

template <>
struct EnumNameTable<GameDataInfo::Key> {
#define LANEBOUND_PROFILE_KEY_NAME(key, ...) #key,
    static constexpr std::array<std::string_view, GameDataInfo::KEY_COUNT> names{
        LANEBOUND_PROFILE_KEYS(LANEBOUND_PROFILE_KEY_NAME)};
#undef LANEBOUND_PROFILE_KEY_NAME
};

} // namespace lanebound
