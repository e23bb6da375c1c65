// The settings store's JSON file: loading (with the corrupt-file rescue) and crash-safe saving.
#include "engine/storage/SettingsStore.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>

namespace engine {

namespace {

// Floats go into the file in their shortest decimal form ("0.1", not "0.100000001490116").
double ReadableDouble(float value) {
    // With no precision given, to_chars writes the shortest digits that still identify this exact
    // float. Read back as a double, 0.1f becomes 0.1, and the cast in Load turns that into the
    // same float again, so nothing drifts over repeated saves.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    // Starts as the plainly widened value, which stays in place if the text cannot be parsed.
    double out = value;
    std::from_chars(text, result.ptr, out);
    return out;
}

} // namespace

SettingsStore::SettingsStore(const DataFolder& folder) : _folder(folder) { Load(); }

// A failure in this last save can only be logged, as nobody receives the result.
SettingsStore::~SettingsStore() {
    if (_dirty) Save();
}

void SettingsStore::Load() {
    _values.clear();
    // Stays false on the early returns below too, so opening and closing a store without a change
    // never rewrites the file, not even a damaged one.
    _dirty = false;
    auto text = _folder.ReadText(FILE_NAME);
    if (!text) return;

    std::string path = (_folder.Root() / FILE_NAME).string();
    // The last argument turns exceptions off: a syntax error gives a discarded value, tested next.
    // Valid JSON with another top level, such as [1, 2], counts as damaged too.
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        // Keep the damaged file for inspection; the next save replaces settings.json itself.
        bool kept = _folder.WriteText(BAD_COPY_NAME, *text);
        Log::Error("Settings: " + path + " is not a valid settings file; starting with no settings" +
                   (kept ? std::string(" (copy kept as ") + BAD_COPY_NAME + ")" : std::string()));
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_number_integer()) {
            // Each sign is compared in its own 64-bit type, so nothing wraps before the check:
            // 2147483647 passes, while 2147483648 falls through to the warning.
            bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                                   : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                         value.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (fits) {
                _values[key] = static_cast<int>(value.get<std::int64_t>());
                continue;
            }
        } else if (value.is_number_float()) {
            _values[key] = static_cast<float>(value.get<double>());
            continue;
        } else if (value.is_string()) {
            _values[key] = value.get<std::string>();
            continue;
        }
        // Booleans, nulls, arrays, objects and integers outside the int range end here. They never
        // enter _values, so the next successful save writes the file without them.
        Log::Warning("Settings: ignoring \"" + key + "\" in " + path + " (not an int, float or string)");
    }
}

bool SettingsStore::Save() {
    // Begins as an object so that an empty store is written as {}; a default document would be
    // null, which Load refuses.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        if (const int* i = std::get_if<int>(&value)) document[key] = *i;
        else if (const float* f = std::get_if<float>(&value)) document[key] = ReadableDouble(*f);
        else document[key] = std::get<std::string>(value);
    }
    if (!_folder.WriteText(FILE_NAME, document.dump(2) + "\n")) {
        Log::Error("Settings: could not save " + (_folder.Root() / FILE_NAME).string());
        return false;
    }
    // Cleared only after the write succeeded, so that the destructor still retries after a
    // failure.
    _dirty = false;
    return true;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (const float* value = std::get_if<float>(&it->second)) return *value;
    // Large integers round here, since a float is exact only up to 16777216.
    if (const int* value = std::get_if<int>(&it->second)) return static_cast<float>(*value);
    return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) { Store(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Store(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

void SettingsStore::Store(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it != _values.end()) {
        // Variants are equal only when kind and value both match: setting int 1 over a stored
        // float 1.0 is a change and marks the store dirty, while repeating the same value does
        // not.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    _dirty = true;
}

bool SettingsStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

SettingsStore* SettingsStore::Current() {
    World* world = World::Current();
    return world ? world->FindService<SettingsStore>() : nullptr;
}

} // namespace engine
