// Turns a layer written by name in scene data into its number: by default the physics module's
// LayerNames table; scene data reaches it only through this one function so it can be rewired.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class LayerLookup {
public:
    // The layer carrying the name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // Replaces the name table scene data consults (an empty function restores LayerNames).
    static void SetNameToLayer(std::function<int(std::string_view)> lookup);
};

} // namespace engine
