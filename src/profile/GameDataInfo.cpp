// The profile's life cycle: construction, loading from the newest valid save slot, the fresh
// profile, and encoding every key for saving. The operations are in GameDataInfoOperations.cpp.
#include "profile/GameDataInfo.h"

#include "profile/ProfileClock.h"
#include "profile/ProfilePayload.h"
#include "profile/SaveSlots.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

#include <algorithm>
#include <variant>

namespace lanebound {

namespace {

enum class DateDefault { Now, Today, FirstDay };

using Key = GameDataInfo::Key;

std::unique_ptr<GameDataInfo>& Slot() {
    static std::unique_ptr<GameDataInfo> profile;
    return profile;
}

ProfileDateTime DateValue(DateDefault kind) {
    switch (kind) {
    case DateDefault::Now: return ProfileClock::UtcNow();
    case DateDefault::Today: return ProfileClock::UtcToday();
    case DateDefault::FirstDay: break;
    }
    return std::chrono::sys_days(std::chrono::year(1) / 1 / 1);
}

// The four tiers of a new character record, indexed by attribute number.
std::vector<int> MinimumTiers(const Characters::Model& model) {
    std::vector<int> tiers(4, 0);
    for (const Characters::CharacterAttribute& attribute : model.attributes) {
        if (attribute.type != AttributeType::NOTSET) tiers[static_cast<std::size_t>(attribute.type)] = attribute.min;
    }
    return tiers;
}

} // namespace

// One key of the table: a plain int, bool, text or date-time field with its default, or a key
// whose value needs its own codec (monostate).
struct GameDataInfo::KeySpec {
    using Field = std::variant<std::monostate, int GameDataInfo::*, bool GameDataInfo::*, std::string GameDataInfo::*,
                               ProfileDateTime GameDataInfo::*>;
    Key key;
    Field field;
    int intDefault = 0;
    bool boolDefault = false;
    DateDefault dateDefault = DateDefault::Now;
};

const std::vector<GameDataInfo::KeySpec>& GameDataInfo::KeyTable() {
    using G = GameDataInfo;
    auto integer = [](Key key, int G::*field, int value = 0) { return KeySpec{key, field, value}; };
    auto boolean = [](Key key, bool G::*field, bool value = false) { return KeySpec{key, field, 0, value}; };
    auto text = [](Key key, std::string G::*field) { return KeySpec{key, field}; };
    auto date = [](Key key, ProfileDateTime G::*field, DateDefault value) { return KeySpec{key, field, 0, false, value}; };
    auto special = [](Key key) { return KeySpec{key, std::monostate{}}; };
    static const std::vector<KeySpec> table = {
        integer(Key::AmountOfCoins, &G::_amountOfCoins),
        integer(Key::AllCoinsCollectByRun, &G::_coinsCollectByRun),
        integer(Key::HighestScore, &G::_highestScore),
        integer(Key::RaceHighestScore, &G::_raceHighestScore, 100000),
        boolean(Key::TopRunHadUp, &G::_topRunHasUp),
        text(Key::DailyWord, &G::_dailyWord),
        integer(Key::DailyWordUnlockMask, &G::_dailyWordUnlockMask),
        date(Key::DailyWordExpireTime, &G::_dailyWordExpireTime, DateDefault::Now),
        boolean(Key::DailyWordPayedOut, &G::_dailyWordPayedOut),
        boolean(Key::DailyLandingPayedOut, &G::_dailyLandingPayedOut),
        integer(Key::CurrentCharacter, &G::_currentCharacter),
        integer(Key::CurrentMissionSet, &G::_currentMissionSet, -1),
        integer(Key::SliverChestContainerCount, &G::_sliverChestContainerCount, 3),
        integer(Key::AmountOfSliverChestsOpened, &G::_amountOfSliverChestsOpened),
        date(Key::LastSliverOpenTime, &G::_lastSliverOpenTime, DateDefault::Now),
        date(Key::SliverChestOpenTime, &G::_sliverChestOpenTime, DateDefault::Now),
        integer(Key::AmountOfGoldChestsOpened, &G::_amountOfGoldChestsOpened),
        boolean(Key::IsFirstOpenKey, &G::_isFirstOpenDay),
        date(Key::CopperChestOpenTime, &G::_copperChestOpenTime, DateDefault::Now),
        date(Key::CopperChestNextTime, &G::_copperChestNextTime, DateDefault::Now),
        integer(Key::CopperChestCountInday, &G::_copperChestCountInday),
        integer(Key::TimeOfEndless, &G::_timeOfEndless),
        boolean(Key::CanOpenNow, &G::_canOpenNow, true),
        boolean(Key::TutorialCompleted, &G::_tutorialCompleted),
        boolean(Key::MenuSliderShow, &G::_menuSliderShow, true),
        special(Key::PendingTopRunList),
        special(Key::TopRunData),
        integer(Key::NumberOfRunsSinceLastGuideline, &G::_numberOfRunsSinceLastGuideline),
        boolean(Key::HasShownHelmetPopup, &G::_hasShownHelmetPopup),
        integer(Key::WeeklyHighestScore, &G::_weeklyHighestScore),
        boolean(Key::ShouldShowHelmetPopup, &G::_shouldShowHelmetPopup),
        boolean(Key::HasShownMissionPopup, &G::_hasShownMissionPopup),
        boolean(Key::ShouldShowMissionPopup, &G::_shouldShowMissionPopup),
        boolean(Key::ShouldShownPlayerMenuPopup, &G::_shouldShownPlayerMenuPopup),
        boolean(Key::HasShownPlayerMenuPopup, &G::_hasShownPlayerMenuPopup),
        special(Key::CurrentMissionSetProgress),
        special(Key::CollectedCharacterTokens),
        special(Key::AchievementProgress),
        special(Key::AchievementReward),
        integer(Key::DailyWordInRow, &G::_dailyWordInRow),
        integer(Key::DailyLandingInRow, &G::_dailyLandingInRow),
        integer(Key::DailyWordLastPayoutDayOfYear, &G::_dailyWordLastPayoutDayOfYear),
        integer(Key::DailyLandingLastPayoutDayOfYear, &G::_dailyLandingLastPayoutDayOfYear),
        integer(Key::MissionCompletedSum, &G::_taskCompletedSum),
        special(Key::UnlockedHelmetTypes),
        special(Key::CurrentHelmet),
        special(Key::CharacterAttribute),
        integer(Key::AmountOfKeys, &G::_amountOfKeys, 5),
        integer(Key::AmountOfFragments, &G::_amountOfFragments),
        special(Key::CharacterThemesUnlocked),
        special(Key::CharacterLastSelectedThemes),
        special(Key::PendingRewards),
        special(Key::IsSaveMePopupEnabled),
        integer(Key::WatchvideoForCharacter, &G::_watchvideoForCharacter),
        boolean(Key::HasRated, &G::_hasRated),
        integer(Key::NumberOfRuns, &G::_numberOfRuns),
        integer(Key::NumberOfRunSinceLastRate, &G::_numberOfRunSinceLastRate),
        date(Key::FirstInstallDate, &G::_firstInstallDate, DateDefault::FirstDay),
        integer(Key::AttributeFreeViewCount, &G::_attributeFreeViewCount, 2),
        date(Key::LastAttributerFreeViewDate, &G::_lastAttributerFreeViewDate, DateDefault::Today),
        integer(Key::AmountOfCopperChestsOpened, &G::_amountOfCopperChestsOpened),
        date(Key::LastShowHelmetPopupDate, &G::_lastShowHelmetPopupDate, DateDefault::Today),
    };
    return table;
}

GameDataInfo& GameDataInfo::Instance() {
    if (!Slot()) Slot() = std::make_unique<GameDataInfo>(DefaultFolder());
    return *Slot();
}

GameDataInfo& GameDataInfo::UseFolder(const std::filesystem::path& folder) {
    Slot() = std::make_unique<GameDataInfo>(folder);
    return *Slot();
}

void GameDataInfo::ReplaceWithFresh() { Slot().reset(new GameDataInfo(DefaultFolder(), FreshTag{})); }

void GameDataInfo::Unload() { Slot().reset(); }

std::filesystem::path GameDataInfo::DefaultFolder() {
    if (engine::World* world = engine::World::Current()) {
        if (engine::DataFolder* folder = world->FindService<engine::DataFolder>()) return folder->Root();
    }
    return engine::DataFolder::ResolveRoot("");
}

GameDataInfo::GameDataInfo(std::filesystem::path folder) : _folder(std::move(folder)) {
    BuildCollections();
    Load();
}

GameDataInfo::GameDataInfo(std::filesystem::path folder, FreshTag) : _folder(std::move(folder)) {
    BuildCollections();
    InitNew();
}

void GameDataInfo::BuildCollections() {
    _achievementProgress.assign(NUMBER_OF_ACHIEVEMENTS, 0);
    _achievementReward.assign(NUMBER_OF_ACHIEVEMENTS, false);
    // One per playable character whatever the catalogue holds, so the record is never short.
    _collectedCharacterPrice.assign(Characters::NUMBER_OF_CHARACTERS, 0);
    _upgradeAmounts = {{PropType::helmet, 0}, {PropType::headsprint, 0}, {PropType::sliverChest, 0}, {PropType::scorebooster, 0}};
    _attributeTokens = {{AttributeType::CM, 0}, {AttributeType::DM, 0}, {AttributeType::DC, 0}, {AttributeType::FP, 0}};
    _currentMissionSet = -1;
    _dailyWord.clear();
}

std::filesystem::path GameDataInfo::GetSavePath() const { return _folder / FILE_NAME; }

bool GameDataInfo::TryGetLoadPaths(std::filesystem::path& path, std::optional<std::filesystem::path>& externalPath) const {
    path = GetSavePath();
    externalPath.reset();
    return true;
}

void GameDataInfo::Load() {
    try {
        // A copy that passes its digest but cannot be decoded (a name this build does not know, as
        // after going back a version) fails like a corrupt one: the next copy is tried.
        SaveSlots::Load(GetSavePath(), INTEGRITY_TEXT,
                        [this](std::span<const std::uint8_t> bytes) { Apply(ProfilePayload::Decode(bytes)); });
    } catch (const SaveSlots::NotFound&) {
        engine::Log::Info("No saved profile yet; starting a new one.");
        InitNew();
        return;
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("The saved profile cannot be used (") + error.what() + "); starting a new one.");
        InitNew();
        return;
    }
}

void GameDataInfo::Apply(const ProfilePayload& payload) {
    auto find = [&payload](Key key) -> const std::string* {
        auto it = payload.keys.find(EnumName(key));
        return it == payload.keys.end() ? nullptr : &it->second;
    };
    // Arrays whose every element must parse: checked before anything is assigned, so a bad one
    // leaves nothing half-loaded behind.
    auto intList = [&find](Key key) -> std::optional<std::vector<int>> {
        const std::string* text = find(key);
        if (!text || text->empty()) return std::nullopt;
        std::optional<std::vector<int>> values = Globals::ParseIntList(*text);
        if (!values) throw ProfilePayload::Malformed(std::string("a malformed element in ") + std::string(EnumName(key)));
        return values;
    };
    const std::optional<std::vector<int>> missionProgress = intList(Key::CurrentMissionSetProgress);
    const std::optional<std::vector<int>> tokens = intList(Key::CollectedCharacterTokens);
    const std::optional<std::vector<int>> achievements = intList(Key::AchievementProgress);
    std::optional<std::vector<bool>> rewards;
    if (const std::string* text = find(Key::AchievementReward); text && !text->empty()) {
        rewards = Globals::ParseBoolList(*text);
        if (!rewards) throw ProfilePayload::Malformed("a malformed element in AchievementReward");
    }

    for (const KeySpec& spec : KeyTable()) {
        const std::string* text = find(spec.key);
        std::visit(
            [&](auto field) {
                using F = decltype(field);
                if constexpr (std::is_same_v<F, int GameDataInfo::*>) {
                    this->*field = text ? Globals::ParseInt(*text).value_or(spec.intDefault) : spec.intDefault;
                } else if constexpr (std::is_same_v<F, bool GameDataInfo::*>) {
                    this->*field = text ? Globals::ParseBool(*text).value_or(spec.boolDefault) : spec.boolDefault;
                } else if constexpr (std::is_same_v<F, std::string GameDataInfo::*>) {
                    this->*field = text ? *text : std::string();
                } else if constexpr (std::is_same_v<F, ProfileDateTime GameDataInfo::*>) {
                    std::optional<ProfileDateTime> value = text ? Globals::ParseDateTime(*text) : std::nullopt;
                    this->*field = value ? *value : DateValue(spec.dateDefault);
                }
            },
            spec.field);
    }

    // Through the setters: a negative stored amount becomes 0 and the counters on screen hear of it.
    SetAmountOfCoins(_amountOfCoins);
    SetAmountOfKeys(_amountOfKeys);
    SetAmountOfFragments(_amountOfFragments);

    if (const std::string* text = find(Key::PendingTopRunList)) _pendingTopRunList = *text;
    if (const std::string* text = find(Key::TopRunData)) _topRunData = *text;
    _currentMissionSetProgress = missionProgress.value_or(std::vector<int>{});
    auto copyInto = [](auto& target, const auto& stored) {
        std::fill(target.begin(), target.end(), typename std::decay_t<decltype(target)>::value_type{});
        if (!stored) return;
        const std::size_t count = std::min(stored->size(), target.size());
        std::copy_n(stored->begin(), count, target.begin());
    };
    copyInto(_collectedCharacterPrice, tokens);
    copyInto(_achievementProgress, achievements);
    copyInto(_achievementReward, rewards);

    const std::string* helmets = find(Key::UnlockedHelmetTypes);
    _unlockedHelmetTypes = helmets ? Globals::ParseEnumBoolMap<Helmets::HelmType>(*helmets) : std::map<Helmets::HelmType, bool>{};
    const std::string* helmet = find(Key::CurrentHelmet);
    _currentHelmet = (helmet ? ParseEnum<Helmets::HelmType>(*helmet) : std::nullopt).value_or(Helmets::HelmType::normal);
    const std::string* attributes = find(Key::CharacterAttribute);
    _characterAttribute = attributes ? Globals::ParseEnumIntListMap<Characters::CharacterType>(*attributes)
                                     : std::map<Characters::CharacterType, std::vector<int>>{};
    // Otherwise such a character could never be upgraded.
    AddMissingAttributeTiers();
    const std::string* themes = find(Key::CharacterThemesUnlocked);
    _characterThemesUnlocked = themes ? Globals::ParseEnumIntListMap<Characters::CharacterType>(*themes)
                                      : std::map<Characters::CharacterType, std::vector<int>>{};
    const std::string* selected = find(Key::CharacterLastSelectedThemes);
    _characterLastSelectedThemes = selected ? Globals::ParseEnumIntMap<Characters::CharacterType>(*selected)
                                            : std::map<Characters::CharacterType, int>{};
    const std::string* saveMe = find(Key::IsSaveMePopupEnabled);
    _isSaveMePopupEnabled = (saveMe ? Globals::ParseBool(*saveMe) : std::nullopt).value_or(_tutorialCompleted);

    bool rewardsUnreadable = false;
    _pendingRewards.clear();
    if (const std::string* pending = find(Key::PendingRewards)) {
        std::optional<std::vector<CelebrationReward>> list = CelebrationReward::ParseList(*pending);
        rewardsUnreadable = !list;
        if (list) _pendingRewards = std::move(*list);
    }

    for (const auto& [type, amount] : payload.upgradeAmounts) _upgradeAmounts[type] = amount;
    for (const auto& [type, amount] : payload.attributeTokens) _attributeTokens[type] = amount;

    _dirty = false;
    if (rewardsUnreadable) {
        // The unreadable list is gone from memory; write that down at once so it is not read again.
        engine::Log::Warning("The pending rewards could not be read; they are dropped.");
        _dirty = true;
        Save();
    }
}

void GameDataInfo::AddMissingAttributeTiers() {
    for (const auto& [type, model] : Characters::characterData) {
        if (!_characterAttribute.count(type)) _characterAttribute[type] = MinimumTiers(model);
    }
}

void GameDataInfo::InitNew() {
    for (const KeySpec& spec : KeyTable()) {
        std::visit(
            [&](auto field) {
                using F = decltype(field);
                if constexpr (std::is_same_v<F, int GameDataInfo::*>) this->*field = spec.intDefault;
                else if constexpr (std::is_same_v<F, bool GameDataInfo::*>) this->*field = spec.boolDefault;
                else if constexpr (std::is_same_v<F, std::string GameDataInfo::*>) (this->*field).clear();
                else if constexpr (std::is_same_v<F, ProfileDateTime GameDataInfo::*>) this->*field = DateValue(spec.dateDefault);
            },
            spec.field);
    }
    SetAmountOfCoins(0);
    SetAmountOfKeys(5);
    SetAmountOfFragments(0);
    _currentMissionSetProgress.clear();
    std::fill(_collectedCharacterPrice.begin(), _collectedCharacterPrice.end(), 0);
    std::fill(_achievementProgress.begin(), _achievementProgress.end(), 0);
    std::fill(_achievementReward.begin(), _achievementReward.end(), false);
    _unlockedHelmetTypes.clear();
    _currentHelmet = Helmets::HelmType::normal;
    _characterAttribute.clear();
    for (const auto& [type, model] : Characters::characterData) _characterAttribute[type] = MinimumTiers(model);
    _characterThemesUnlocked.clear();
    _characterLastSelectedThemes.clear();
    _pendingRewards.clear();
    _isSaveMePopupEnabled = false;
    for (auto& [type, amount] : _upgradeAmounts) amount = type == PropType::helmet ? 3 : 0;
    _dirty = true;
}

std::string GameDataInfo::ValueText(const KeySpec& spec) const {
    return std::visit(
        [&](auto field) -> std::string {
            using F = decltype(field);
            if constexpr (std::is_same_v<F, int GameDataInfo::*>) return Globals::FormatInt(this->*field);
            else if constexpr (std::is_same_v<F, bool GameDataInfo::*>) return Globals::FormatBool(this->*field);
            else if constexpr (std::is_same_v<F, std::string GameDataInfo::*>) return this->*field;
            else if constexpr (std::is_same_v<F, ProfileDateTime GameDataInfo::*>) return Globals::FormatDateTime(this->*field);
            else {
                switch (spec.key) {
                case Key::PendingTopRunList: return _pendingTopRunList;
                case Key::TopRunData: return _topRunData;
                case Key::CurrentMissionSetProgress: return Globals::JoinInts(_currentMissionSetProgress);
                case Key::CollectedCharacterTokens: return Globals::JoinInts(_collectedCharacterPrice);
                case Key::AchievementProgress: return Globals::JoinInts(_achievementProgress);
                case Key::AchievementReward: return Globals::JoinBools(_achievementReward);
                case Key::UnlockedHelmetTypes: return Globals::FormatEnumBoolMap(_unlockedHelmetTypes);
                case Key::CurrentHelmet: return std::string(EnumName(_currentHelmet));
                case Key::CharacterAttribute: return Globals::FormatEnumIntListMap(_characterAttribute);
                case Key::CharacterThemesUnlocked: return Globals::FormatEnumIntListMap(_characterThemesUnlocked);
                case Key::CharacterLastSelectedThemes: return Globals::FormatEnumIntMap(_characterLastSelectedThemes);
                case Key::PendingRewards: return CelebrationReward::ToListText(_pendingRewards);
                case Key::IsSaveMePopupEnabled: return Globals::FormatBool(_isSaveMePopupEnabled);
                default: return {};
                }
            }
        },
        spec.field);
}

std::vector<std::uint8_t> GameDataInfo::EncodePayload() const {
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(KeyTable().size());
    for (const KeySpec& spec : KeyTable()) {
        if (spec.key == Key::CurrentMissionSetProgress && _currentMissionSet < 0) continue;
        entries.emplace_back(std::string(EnumName(spec.key)), ValueText(spec));
    }
    return ProfilePayload::Encode(entries, _upgradeAmounts, _attributeTokens);
}

bool GameDataInfo::Save() {
    try {
        SaveSlots::Save(GetSavePath(), EncodePayload(), INTEGRITY_TEXT, REDUNDANCY, SLOTS);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Error saving player info: ") + error.what());
        return false;
    }
    _dirty = false;
    return true;
}

void GameDataInfo::SaveIfDirty() {
    if (_dirty) Save();
}

void GameDataInfo::TopRunDataHasChanged() {
    _dirty = true;
    Save();
}

} // namespace lanebound
