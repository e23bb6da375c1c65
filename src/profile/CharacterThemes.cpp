// Loading of the theme catalogue: an object of character names whose values are JSON texts of
// arrays of JSON texts, one per theme record.
#include "profile/CharacterThemes.h"

#include "profile/CatalogueJson.h"
#include "profile/EnumNames.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace lanebound {

std::map<Characters::CharacterType, std::vector<CharacterTheme>> CharacterThemes::characterCustomThemes;

namespace {

ThemeColor ReadColor(const CatalogueJson::Object& json, const char* name) {
    ThemeColor color;
    // A missing colour stays opaque white, and a missing channel stays 255: only "r": 10 gives 10,
    // 255, 255, 255.
    if (!json.Has(name)) return color;
    CatalogueJson::Object channels = json.Child(name);
    auto channel = [&channels](const char* key, std::uint8_t& out) {
        // Read into an int so the range can be checked before narrowing; 300 stored straight into
        // a byte would become 44.
        int value = out;
        channels.Read(key, value);
        if (value < 0 || value > 255) throw CatalogueJson::Error(std::string("colour channel \"") + key + "\" must be 0..255");
        out = static_cast<std::uint8_t>(value);
    };
    channel("r", color.r);
    channel("g", color.g);
    channel("b", color.b);
    channel("a", color.a);
    return color;
}

CharacterTheme ReadTheme(const CatalogueJson::Object& json) {
    CharacterTheme theme;
    json.Read("price", theme.price);
    // `ad` is the highest value accepted, so an unlock type added after it needs this bound
    // raised.
    json.ReadEnum("unlockType", theme.unlockType, Characters::UnlockType::ad);
    theme.buttonBgColor = ReadColor(json, "buttonBgColor");
    theme.buttonIconColor = ReadColor(json, "buttonIconColor");
    json.Read("unlockDescription", theme.unlockDescription);
    json.Read("title", theme.title);
    json.Read("description", theme.description);
    json.Read("uiPriority", theme.uiPriority);
    return theme;
}

} // namespace

bool CharacterThemes::LoadFile() {
    std::optional<std::string> text = engine::Resources::LoadText(DATA_PATH);
    if (!text) {
        // A missing file also empties the catalogue, so themes from an earlier load do not linger.
        characterCustomThemes.clear();
        return false;
    }
    return LoadFromText(*text);
}

bool CharacterThemes::LoadFromText(std::string_view text, std::string_view source) {
    // Destroys the lists that TryGetCustomThemesForChar and GetThemeForCharacter point into, so
    // pointers obtained before a reload must not be kept.
    characterCustomThemes.clear();
    // Remembers which member was being read for the log message. It is still empty if
    // EmbeddedMembers itself throws, and the message then names only the source.
    std::string member;
    try {
        for (const auto& [name, value] : CatalogueJson::EmbeddedMembers(text)) {
            member = name;
            std::optional<Characters::CharacterType> type = ParseEnum<Characters::CharacterType>(name);
            if (!type) throw CatalogueJson::Error("not a character type");
            // Creates the entry even if no theme follows, so a character whose value is not an
            // array gets an empty list rather than a null pointer on lookup.
            std::vector<CharacterTheme>& themes = characterCustomThemes[*type];
            themes.clear();
            if (!CatalogueJson::IsArray(value)) continue;
            for (const std::string& record : CatalogueJson::StringArray(value)) {
                themes.push_back(ReadTheme(CatalogueJson::Object::Parse(record)));
            }
        }
    } catch (const CatalogueJson::Error& error) {
        engine::Log::Error(std::string(source) + (member.empty() ? "" : ": \"" + member + "\"") + ": " + error.what());
        // Loading is all or nothing: one bad record also drops the characters already read.
        characterCustomThemes.clear();
        return false;
    }
    return true;
}

const std::vector<CharacterTheme>* CharacterThemes::TryGetCustomThemesForChar(Characters::CharacterType type) {
    auto it = characterCustomThemes.find(type);
    return it == characterCustomThemes.end() ? nullptr : &it->second;
}

const CharacterTheme* CharacterThemes::GetThemeForCharacter(Characters::CharacterType type, int index) {
    const std::vector<CharacterTheme>* themes = TryGetCustomThemesForChar(type);
    // Indexes count from 1: with three themes, 1 to 3 are valid and 1 is the first element. Index
    // 0 gives null, like an index past the end or a character without an entry.
    if (!themes || index < 1 || index > static_cast<int>(themes->size())) return nullptr;
    return &(*themes)[static_cast<std::size_t>(index - 1)];
}

} // namespace lanebound
