// The names of the 32 physics layers. The engine names the built-in ones; the game names its own
// at start-up (layer numbers are what objects and masks carry, names are for data and look-ups).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

class LayerNames {
public:
    static constexpr int LAYER_COUNT = 32;

    // Starts with the built-in names: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
    // "Water" 4, "UI" 5; every other layer unnamed.
    LayerNames();

    // The table the whole program uses (layer names are project settings, not per world).
    static LayerNames& Shared();

    // Names layer index (0..31); an empty name clears it. Returns false, changing nothing, for an
    // index out of range.
    bool SetName(int index, std::string name);
    // The layer carrying that exact name, or -1 when no layer has it.
    int NameToLayer(std::string_view name) const;
    // The layer's name; empty when it is unnamed or out of range.
    const std::string& LayerToName(int index) const;
    // Back to the built-in names only.
    void ResetToDefaults();

private:
    std::array<std::string, LAYER_COUNT> _names;
};

} // namespace engine
