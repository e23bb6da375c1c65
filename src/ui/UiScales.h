// How large the user interface is drawn in a window: the window's size class (by its shorter
// side) gives a base scale, and the player's HUD and text scale multiplies it. Menus are laid out
// for the whole canvas, so their boxes never grow past it: what the base and the setting ask for
// beyond goes into their text. The in-run display reflows, so it is scaled whole (up to
// MAX_HUD_SCALE, the most its layout is made for).
#pragma once

namespace lanebound {

struct UiScales {
    enum class SizeClass { Small, Normal, Large };

    // Shorter window sides (pixels) from which a window is normal and large.
    static constexpr int NORMAL_FROM = 480;
    static constexpr int LARGE_FROM = 1200;
    static constexpr float MAX_HUD_SCALE = 2.0f;

    SizeClass sizeClass = SizeClass::Normal;
    // The size class's scale: a small window draws larger so its text stays readable, a large
    // one smaller so the interface does not cover the world.
    float base = 1.0f;
    // For the widget root: the canvas scale and the text scale of every label.
    float canvas = 1.0f;
    float text = 1.0f;
    // The in-run display's own scale under the root.
    float hud = 1.0f;

    // `setting` is the player's HUD and text scale (1 to 2).
    static UiScales For(int windowWidth, int windowHeight, float setting);
    static SizeClass ClassOf(int windowWidth, int windowHeight);
    static float BaseScale(SizeClass sizeClass);
    static const char* Name(SizeClass sizeClass);
};

} // namespace lanebound
