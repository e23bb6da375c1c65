// The profile's life cycle: construction, loading from the newest valid save slot, the fresh
// profile, and encoding every key for saving. The operations are in GameDataInfoOperations.cpp.
#include "profile/GameDataInfo.h"

#include "profile/NotificationsObserver.h"
#include "profile/ProfileClock.h"
#include "profile/ProfilePayload.h"
#include "profile/ProfileTasksStore.h"
#include "profile/SaveSlots.h"
#include "profile/SaveWriter.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

#include <chrono>

namespace lanebound {

namespace {

using Key = GameDataInfo::Key;

// The default of a date never set.
constexpr ProfileDateTime FIRST_DAY = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);

std::unique_ptr<GameDataInfo>& Slot() {
    static std::unique_ptr<GameDataInfo> profile;
    return profile;
}

// The four tiers of a new character record, indexed by attribute number.
std::vector<int> MinimumTiers(const Characters::Model& model) {
    std::vector<int> tiers(4, 0);
    for (const Characters::CharacterAttribute& attribute : model.attributes) {
        if (attribute.type != AttributeType::NOTSET) tiers[static_cast<std::size_t>(attribute.type)] = attribute.min;
    }
    return tiers;
}

// Every catalogue character at its minimum tiers: the attribute record of a new profile.
std::map<Characters::CharacterType, std::vector<int>> EveryCharacterAtMinimumTiers() {
    std::map<Characters::CharacterType, std::vector<int>> tiers;
    for (const auto& [type, model] : Characters::characterData) tiers[type] = MinimumTiers(model);
    return tiers;
}

// A stored text whose codec fails the whole copy when it does not read: checked before anything
// is assigned, so a bad one leaves nothing half-loaded behind.
template <typename Codec>
void CheckStored(std::string_view key, const std::string* text) {
    if constexpr (Codec::unreadable == profile_codec::Unreadable::FailLoad) {
        if (text && !Codec::Parse(*text)) {
            throw ProfilePayload::Malformed(std::string("a malformed element in ") + std::string(key));
        }
    }
}

// Reads a key's text (nullptr: absent) into its field, or the default; true when a text that did
// not read was dropped and the profile must be written again.
template <typename Codec, typename Fallback>
bool LoadStored(const std::string* text, typename Codec::Type& field, Fallback fallback) {
    std::optional<typename Codec::Type> stored = text ? Codec::Parse(*text) : std::nullopt;
    if (!stored) {
        field = fallback();
        return text && Codec::unreadable == profile_codec::Unreadable::DropAndRewrite;
    }
    if constexpr (requires { Codec::Fit(*stored, fallback()); }) {
        field = Codec::Fit(*stored, fallback());
    } else {
        field = std::move(*stored);
    }
    return false;
}

} // namespace

// The accessors the key list names but does not generate exist under those names.
#define LANEBOUND_PROFILE_ACCESSORS_EXIST(key, codec, field, fallback, fresh, access, getter, Setter) \
    static_assert(sizeof(&GameDataInfo::getter) > 0 && sizeof(&GameDataInfo::Setter) > 0);
LANEBOUND_PROFILE_KEYS(LANEBOUND_PROFILE_ACCESSORS_EXIST)
#undef LANEBOUND_PROFILE_ACCESSORS_EXIST

GameDataInfo& GameDataInfo::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<GameDataInfo>(DefaultFolder());
        ProfileTasksStore::Install();
        NotificationsObserver::instance().InitNotificationData();
    }
    return *Slot();
}

// The profile being replaced finishes its writes first, so the new one loads what it saved.
GameDataInfo& GameDataInfo::UseFolder(const std::filesystem::path& folder) {
    Slot().reset();
    Slot() = std::make_unique<GameDataInfo>(folder);
    ProfileTasksStore::Install();
    NotificationsObserver::instance().InitNotificationData();
    return *Slot();
}

void GameDataInfo::ReplaceWithFresh() {
    Slot().reset();
    Slot().reset(new GameDataInfo(DefaultFolder(), FreshTag{}));
    ProfileTasksStore::Install();
    NotificationsObserver::instance().InitNotificationData();
}

GameDataInfo* GameDataInfo::Loaded() { return Slot().get(); }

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

GameDataInfo::~GameDataInfo() {
    if (_writer) FlushSaves();
}

GameDataInfo::GameDataInfo(std::filesystem::path folder, FreshTag) : _folder(std::move(folder)) {
    BuildCollections();
    InitNew();
}

// The stored keys get their values from Load or InitNew; these tables are not keys.
void GameDataInfo::BuildCollections() {
    _upgradeAmounts = {{PropType::helmet, 0}, {PropType::headsprint, 0}, {PropType::sliverChest, 0}, {PropType::scorebooster, 0}};
    _attributeTokens = {{AttributeType::CM, 0}, {AttributeType::DM, 0}, {AttributeType::DC, 0}, {AttributeType::FP, 0}};
}

std::filesystem::path GameDataInfo::GetSavePath() const { return _folder / FILE_NAME; }

bool GameDataInfo::TryGetLoadPaths(std::filesystem::path& path, std::optional<std::filesystem::path>& externalPath) const {
    path = GetSavePath();
    externalPath.reset();
    return true;
}

void GameDataInfo::Load() {
    SaveWriter::WaitForWritesTo(GetSavePath());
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

// A CLAMPED key's value goes through its setter once loaded or reset: a negative stored amount
// becomes 0 and the counters on screen hear of it.
#define LANEBOUND_PROFILE_THROUGH_VALUE(field, Setter)
#define LANEBOUND_PROFILE_THROUGH_GETTER(field, Setter)
#define LANEBOUND_PROFILE_THROUGH_OWN(field, Setter)
#define LANEBOUND_PROFILE_THROUGH_CLAMPED(field, Setter) Setter(field);
#define LANEBOUND_PROFILE_THROUGH_SETTER(key, codec, field, fallback, fresh, access, getter, Setter) \
    LANEBOUND_PROFILE_THROUGH_##access(field, Setter)

void GameDataInfo::Apply(const ProfilePayload& payload) {
    auto find = [&payload](Key key) -> const std::string* {
        auto it = payload.keys.find(EnumName(key));
        return it == payload.keys.end() ? nullptr : &it->second;
    };
#define LANEBOUND_PROFILE_CHECK(key, codec, ...) CheckStored<profile_codec::codec>(#key, find(Key::key));
    LANEBOUND_PROFILE_KEYS(LANEBOUND_PROFILE_CHECK)
#undef LANEBOUND_PROFILE_CHECK

    std::vector<std::string_view> dropped;
#define LANEBOUND_PROFILE_LOAD(key, codec, field, fallback, ...)                                                     \
    if (LoadStored<profile_codec::codec>(find(Key::key), field,                                                    \
                                         [&]() -> profile_codec::codec::Type { return fallback; })) {              \
        dropped.push_back(#key);                                                                                  \
    }
    LANEBOUND_PROFILE_KEYS(LANEBOUND_PROFILE_LOAD)
#undef LANEBOUND_PROFILE_LOAD
    LANEBOUND_PROFILE_KEYS(LANEBOUND_PROFILE_THROUGH_SETTER)
    // A character added to the catalogue after this profile was made could never be upgraded
    // without a record.
    AddMissingAttributeTiers();

    for (const auto& [type, amount] : payload.upgradeAmounts) _upgradeAmounts[type] = amount;
    for (const auto& [type, amount] : payload.attributeTokens) _attributeTokens[type] = amount;

    _dirty = false;
    if (!dropped.empty()) {
        // The unreadable value is gone from memory; write that down at once so it is not read again.
        for (std::string_view key : dropped) {
            engine::Log::Warning("The stored " + std::string(key) + " could not be read; it is dropped.");
        }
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
#define LANEBOUND_PROFILE_RESET(key, codec, field, fallback, fresh, ...) \
    field = [&]() -> profile_codec::codec::Type { return fresh; }();
    LANEBOUND_PROFILE_KEYS(LANEBOUND_PROFILE_RESET)
#undef LANEBOUND_PROFILE_RESET
    LANEBOUND_PROFILE_KEYS(LANEBOUND_PROFILE_THROUGH_SETTER)
    for (auto& [type, amount] : _upgradeAmounts) amount = type == PropType::helmet ? 3 : 0;
    _dirty = true;
}

#undef LANEBOUND_PROFILE_THROUGH_SETTER
#undef LANEBOUND_PROFILE_THROUGH_CLAMPED
#undef LANEBOUND_PROFILE_THROUGH_OWN
#undef LANEBOUND_PROFILE_THROUGH_GETTER
#undef LANEBOUND_PROFILE_THROUGH_VALUE

std::vector<std::uint8_t> GameDataInfo::EncodePayload() const {
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(KEY_COUNT);
#define LANEBOUND_PROFILE_WRITE(key, codec, field, ...) \
    if (IsWrittenNow(Key::key)) entries.emplace_back(#key, profile_codec::codec::Write(field));
    LANEBOUND_PROFILE_KEYS(LANEBOUND_PROFILE_WRITE)
#undef LANEBOUND_PROFILE_WRITE
    return ProfilePayload::Encode(entries, _upgradeAmounts, _attributeTokens);
}

bool GameDataInfo::Save() {
    CollectSaveOutcomes();
    std::vector<std::uint8_t> payload;
    try {
        payload = EncodePayload();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Error saving player info: ") + error.what());
        return false;
    }
    if (!_writer) {
        _writer = std::make_unique<SaveWriter>(GetSavePath(), [path = GetSavePath()](std::span<const std::uint8_t> bytes) {
            SaveSlots::Save(path, bytes, INTEGRITY_TEXT, REDUNDANCY, SLOTS);
        });
    }
    _writer->Submit(std::move(payload));
    _dirty = false;
    return true;
}

bool GameDataInfo::FlushSaves() {
    if (!_writer) return true;
    _writer->Flush();
    return CollectSaveOutcomes();
}

bool GameDataInfo::CollectSaveOutcomes() {
    if (!_writer) return true;
    bool lastWritten = true;
    for (const SaveWriter::Outcome& outcome : _writer->TakeOutcomes()) {
        lastWritten = outcome.written;
        if (outcome.written) {
            ++_savesWritten;
            continue;
        }
        ++_savesFailed;
        engine::Log::Error("Error saving player info: " + outcome.error);
        // Written again at the next save moment.
        _dirty = true;
    }
    return lastWritten;
}

void GameDataInfo::SaveIfDirty() {
    if (_dirty) Save();
}

void GameDataInfo::TopRunDataHasChanged() {
    _dirty = true;
    Save();
}

} // namespace lanebound
