// What the keys and gamepad buttons of a platform without touch stand for: the actions, their
// stored bindings (control names as the platform calls them, comma-separated: "Left,A", "dpleft")
// and who holds a control. Kept in the settings store under "Desktop_Key_<action>" and
// "Desktop_Pad_<action>", where the desktop platform reads them and a controls screen edits them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsStore;

// Swipes and the double tap become touch gestures; Pause and Back become the P and Escape keys;
// Fullscreen is the window's.
enum class InputAction { SwipeLeft, SwipeRight, SwipeUp, SwipeDown, DoubleTap, Pause, Back, Fullscreen, Count };

enum class InputDevice { Keyboard, Gamepad };

constexpr std::size_t INPUT_ACTION_COUNT = static_cast<std::size_t>(InputAction::Count);

struct InputBindings {
    // Per action, the control names of each device.
    std::array<std::string, INPUT_ACTION_COUNT> keys;
    std::array<std::string, INPUT_ACTION_COUNT> pads;

    // The defaults: arrows and WASD, Space, P, Escape, F11; the d-pad, A, Start, B or Back.
    InputBindings();

    // "SwipeLeft", ...; "" for Count.
    static const char* ActionName(InputAction action);
    // "Desktop_Key_SwipeLeft" / "Desktop_Pad_SwipeLeft".
    static std::string SettingsKey(InputAction action, InputDevice device);
    static const std::string& Default(InputAction action, InputDevice device);
    // The names of a binding, trimmed, empty ones left out.
    static std::vector<std::string> Split(std::string_view binding);
    static std::string Join(const std::vector<std::string>& names);
    // Control names compare without case ("left" is "Left").
    static bool SameControl(std::string_view a, std::string_view b);

    std::string& Of(InputAction action, InputDevice device);
    const std::string& Of(InputAction action, InputDevice device) const;
    // The action whose binding names the control (the first such), or Count.
    InputAction Holder(InputDevice device, std::string_view control) const;

    // The stored bindings over the defaults (a key that is missing keeps its default).
    static InputBindings Load(const SettingsStore& store);
    void Save(SettingsStore& store) const;
    bool operator==(const InputBindings&) const = default;
};

} // namespace engine
