// The action table, the defaults and the stored form of the bindings.
#include "engine/input/InputBindings.h"

#include "engine/storage/SettingsStore.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
// Holds the control names bound to each action for keyboard and gamepad, and moves them to and
// from the settings store. The tables are indexed by the number of the InputAction, so these names
// and both default lists must follow the enum's order. The names also form the settings keys, so
// renaming one cuts off the bindings stored under it. Load starts from the defaults and lays
// stored values over them; Holder splits each binding to find who uses a control.
constexpr const char* ACTION_NAMES[INPUT_ACTION_COUNT] = {"SwipeLeft", "SwipeRight", "SwipeUp", "SwipeDown",
                                                          "DoubleTap", "Pause",      "Back",    "Fullscreen"};

// Built on the first call and kept until the program ends, so the references Default returns stay
// valid.
const InputBindings& Defaults() {
    static const InputBindings defaults;
    return defaults;
}
} // namespace

InputBindings::InputBindings()
    : keys{"Left,A", "Right,D", "Up,W", "Down,S", "Space", "P", "Escape", "F11"},
      pads{"dpleft", "dpright", "dpup", "dpdown", "a", "start", "b,back", ""} {}

const char* InputBindings::ActionName(InputAction action) {
    const auto i = static_cast<std::size_t>(action);
    return i < INPUT_ACTION_COUNT ? ACTION_NAMES[i] : "";
}

std::string InputBindings::SettingsKey(InputAction action, InputDevice device) {
    return std::string(device == InputDevice::Keyboard ? "Desktop_Key_" : "Desktop_Pad_") + ActionName(action);
}

const std::string& InputBindings::Default(InputAction action, InputDevice device) { return Defaults().Of(action, device); }

// Each pass takes the text up to the next comma or the end: "b, back" gives "b" and "back". An
// empty binding makes one pass, whose empty name is dropped, so the list is empty. Only spaces are
// trimmed, not tabs.
std::vector<std::string> InputBindings::Split(std::string_view binding) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= binding.size()) {
        std::size_t end = binding.find(',', start);
        if (end == std::string_view::npos) end = binding.size();
        std::string_view name = binding.substr(start, end - start);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (!name.empty()) names.emplace_back(name);
        start = end + 1;
    }
    return names;
}

std::string InputBindings::Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        // Skipped names never add a comma, so {"A", "", "D"} gives "A,D".
        if (!text.empty()) text += ",";
        text += name;
    }
    return text;
}

bool InputBindings::SameControl(std::string_view a, std::string_view b) {
    // Giving both ends makes lengths count, so "b" does not match "back". The casts are needed
    // because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string& InputBindings::Of(InputAction action, InputDevice device) {
    auto& list = device == InputDevice::Keyboard ? keys : pads;
    // Out-of-range actions, Count included, are clamped to the last entry, so the index stays
    // inside the array.
    return list[std::min(static_cast<std::size_t>(action), INPUT_ACTION_COUNT - 1)];
}

const std::string& InputBindings::Of(InputAction action, InputDevice device) const {
    // The cast only reuses the look-up above, which changes nothing itself.
    return const_cast<InputBindings*>(this)->Of(action, device);
}

// Goes in enum order, so the lower action wins when two share a control. An empty control finds no
// holder, as Split yields no empty names.
InputAction InputBindings::Holder(InputDevice device, std::string_view control) const {
    for (std::size_t i = 0; i < INPUT_ACTION_COUNT; ++i) {
        const auto action = static_cast<InputAction>(i);
        for (const std::string& name : Split(Of(action, device)))
            if (SameControl(name, control)) return action;
    }
    return InputAction::Count;
}

InputBindings InputBindings::Load(const SettingsStore& store) {
    InputBindings bindings;
    for (std::size_t i = 0; i < INPUT_ACTION_COUNT; ++i) {
        const auto action = static_cast<InputAction>(i);
        for (const InputDevice device : {InputDevice::Keyboard, InputDevice::Gamepad}) {
            std::string& binding = bindings.Of(action, device);
            // The default already in place is passed as the fallback.
            binding = store.GetString(SettingsKey(action, device), binding);
        }
    }
    return bindings;
}

// Writes each binding, unchanged defaults too, so later changes to the defaults do not reach a
// store saved before.
void InputBindings::Save(SettingsStore& store) const {
    for (std::size_t i = 0; i < INPUT_ACTION_COUNT; ++i) {
        const auto action = static_cast<InputAction>(i);
        for (const InputDevice device : {InputDevice::Keyboard, InputDevice::Gamepad})
            store.SetString(SettingsKey(action, device), Of(action, device));
    }
}

} // namespace engine
