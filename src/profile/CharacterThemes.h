// The theme catalogue: each character's alternative looks, read from "TExt/Characters/themes".
// Theme index 0 is the default look; index i ≥ 1 is entry i - 1 of the character's list.
#pragma once

#include "profile/CharacterTheme.h"

#include <map>
#include <string_view>
#include <vector>

namespace lanebound {

class CharacterThemes {
public:
    static constexpr const char* DATA_PATH = "TExt/Characters/themes";

    static std::map<Characters::CharacterType, std::vector<CharacterTheme>> characterCustomThemes;

    // Reads DATA_PATH through the resources; false (logged, catalogue empty) when the asset is
    // missing, empty or malformed. A character whose value is not an array gets no themes.
    static bool LoadFile();
    static bool LoadFromText(std::string_view text, std::string_view source = DATA_PATH);

    // The character's theme list; none when it has no entry.
    static const std::vector<CharacterTheme>* TryGetCustomThemesForChar(Characters::CharacterType type);
    // None for index 0 and for indexes past the list; entry index - 1 otherwise.
    static const CharacterTheme* GetThemeForCharacter(Characters::CharacterType type, int index);
};

} // namespace lanebound
