// One alternative look of a character, bought with fragments, coins or keys.
#pragma once

#include "profile/Characters.h"

#include <cstdint>
#include <string>

namespace lanebound {

struct ThemeColor {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct CharacterTheme {
    int price = 0;
    Characters::UnlockType unlockType = Characters::UnlockType::coins;
    ThemeColor buttonBgColor;
    ThemeColor buttonIconColor;
    // Shown while the theme's character is still locked.
    std::string unlockDescription;
    std::string title;
    std::string description;
    // Sort key of the theme buttons.
    int uiPriority = 0;
};

} // namespace lanebound
