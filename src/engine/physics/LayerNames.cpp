// The physics layer name table.
#include "engine/physics/LayerNames.h"

namespace engine {

// Maps layer numbers to names and back through one fixed array, with the number as the slot index.
// Nothing keeps names unique, so a name given to two layers resolves to the lower number.
LayerNames::LayerNames() { ResetToDefaults(); }

LayerNames& LayerNames::Shared() {
    static LayerNames names;
    return names;
}

void LayerNames::ResetToDefaults() {
    _names = {};
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
}

bool LayerNames::SetName(int index, std::string name) {
    if (index < 0 || index >= LAYER_COUNT) return false;
    _names[static_cast<std::size_t>(index)] = std::move(name);
    return true;
}

int LayerNames::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so without this an empty name would match the first of
    // them, slot 3 by default.
    if (name.empty()) return -1;
    for (int i = 0; i < LAYER_COUNT; ++i) {
        if (_names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& LayerNames::LayerToName(int index) const {
    static const std::string none;
    if (index < 0 || index >= LAYER_COUNT) return none;
    return _names[static_cast<std::size_t>(index)];
}

} // namespace engine
