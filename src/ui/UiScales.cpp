/*
 * Turns a window size and the player's setting into the scales the interface is drawn with.
 */
#include "ui/UiScales.h"

#include <algorithm>
#include <cmath>

namespace lanebound {

UiScales::SizeClass UiScales::ClassOf(int windowWidth, int windowHeight) {
    const int shorter = std::min(windowWidth, windowHeight);
    if (shorter >= LARGE_FROM) return SizeClass::Large;
    if (shorter >= NORMAL_FROM) return SizeClass::Normal;
    return SizeClass::Small;
}

float UiScales::BaseScale(SizeClass sizeClass) {
    switch (sizeClass) {
    case SizeClass::Small: return 1.25f;
    case SizeClass::Large: return 0.85f;
    case SizeClass::Normal: break;
    }
    return 1.0f;
}

const char* UiScales::Name(SizeClass sizeClass) {
    switch (sizeClass) {
    case SizeClass::Small: return "small";
    case SizeClass::Large: return "large";
    case SizeClass::Normal: break;
    }
    return "normal";
}

UiScales UiScales::For(int windowWidth, int windowHeight, float setting) {
    UiScales s;
    s.sizeClass = ClassOf(windowWidth, windowHeight);
    s.base = BaseScale(s.sizeClass);
    // A non-finite setting counts as 1, since clamp would let NaN through.
    const float wanted = s.base * (std::isfinite(setting) ? std::clamp(setting, 1.0f, MAX_HUD_SCALE) : 1.0f);
    s.canvas = std::min(1.0f, s.base);
    s.text = wanted / s.canvas;
    // Dividing by canvas cancels the root's scale. Small window, setting 2: wanted 2.5, canvas 1,
    // text 2.5, hud held to 2. Large window, setting 2: wanted 1.7, canvas 0.85, text and hud both
    // 2.
    s.hud = std::min(MAX_HUD_SCALE, wanted) / s.canvas;
    return s;
}

} // namespace lanebound
