// The desktop player's own settings (window, vsync, frame cap, render scale, volume, key bindings),
// kept in the engine's settings store under "Desktop_..." keys so a person can edit them between runs.
#pragma once

#include "engine/input/InputBindings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace engine::desktop {

// What a key or a gamepad control can stand for (the engine's input actions).
using DesktopAction = InputAction;

constexpr std::size_t DESKTOP_ACTION_COUNT = INPUT_ACTION_COUNT;

// The resolution the 3D image is drawn at, as a fraction of the game area's: a fixed fraction in
// [0.5, 1], or "auto", which lowers it while frames take too long for 60 per second and raises it
// again when there is time to spare. Widgets are always drawn at the full resolution.
struct RenderScaleSetting {
    static constexpr float MIN = 0.5f;
    bool automatic = true;
    float fixed = 1.0f; // when not automatic

    // "auto" or a number (clamped to [MIN, 1]); nothing for anything else.
    static std::optional<RenderScaleSetting> Parse(std::string_view text);
    // "auto" or the number, as Parse reads it.
    std::string ToString() const;
};

struct DesktopOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    // Frames per second at most; 0 means the display's rate.
    int frameCap = 0;
    RenderScaleSetting renderScale;
    // Output gain of the desktop mixer in [0, 1], on top of the game's own listener volume.
    float volume = 1.0f;
    // Per action: SDL key names separated by commas ("Left,A").
    std::array<std::string, DESKTOP_ACTION_COUNT> bindings = InputBindings().keys;
    // Per action: SDL game-controller button names ("dpleft", "a").
    std::array<std::string, DESKTOP_ACTION_COUNT> padBindings = InputBindings().pads;

    // The stored values over the defaults; malformed values keep the default, numbers out of range
    // the default (the volume and the render scale: the nearest value in range).
    static DesktopOptions Load(const SettingsStore& store);
    // Writes every value (so the file shows what can be changed).
    void Save(SettingsStore& store) const;
    // Adds the values the store does not hold yet and replaces the ones Load cannot use, with a
    // log line naming each such key (the file is then rewritten at once); leaves usable ones alone.
    static void FillMissing(SettingsStore& store);

    // The settings key of an action's key binding ("Desktop_Key_SwipeLeft") and pad binding
    // ("Desktop_Pad_SwipeLeft").
    static std::string BindingKey(DesktopAction action);
    static std::string PadBindingKey(DesktopAction action);

private:
    // Load, saying in `unusable` which stored values it could not use and why.
    static DesktopOptions Read(const SettingsStore& store, std::vector<std::string>& unusable);
};

// Command-line choices for one run: they win over the stored values and are not stored.
struct DesktopOverrides {
    std::optional<int> width;
    std::optional<int> height;
    std::optional<bool> fullscreen;
    std::optional<bool> vsync;
    std::optional<int> frameCap;
    std::optional<RenderScaleSetting> renderScale;

    void ApplyTo(DesktopOptions& options) const;
};

} // namespace engine::desktop
