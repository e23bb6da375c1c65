// The stored key-value settings: small typed values kept in "settings.json" in the data folder,
// readable by a person. Loaded at start; written crash-safely by Save and when the store closes.
#pragma once

#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsStore : public WorldService {
public:
    static constexpr const char* FILE_NAME = "settings.json";
    // Where an unreadable settings file is copied before anything can overwrite it.
    static constexpr const char* BAD_COPY_NAME = "settings.json.bad";

    // Loads the file now. A missing file is an empty store; an unreadable one is logged, copied to
    // "settings.json.bad" and left in place until the next save. Keeps its own copy of the folder,
    // since services are torn down in no particular order and the closing save needs it.
    explicit SettingsStore(const DataFolder& folder);
    // Saves when values changed since the last save, so a set value is not lost on quit.
    ~SettingsStore() override;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The stored value, or the default when the key is missing or holds another kind of value.
    // GetFloat also reads whole numbers, since a person editing the file may write 1 for 1.0.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Stores the value (replacing any kind of value under the key); reaches the disk at Save.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    // The running world's store, or nullptr without a running world.
    static SettingsStore* Current();
    void DeleteKey(std::string_view key);

    // Writes every value to "settings.json" (temp file, fsync, rename). False (logged) when the
    // write fails; the values then stay unsaved and the next Save tries again.
    bool Save();
    // Values changed since the last load or save.
    bool Dirty() const { return _dirty; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Store(std::string_view key, Value value);

    DataFolder _folder;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
};

} // namespace engine
