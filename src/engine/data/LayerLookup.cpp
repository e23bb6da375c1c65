// Layer names for scene data, from the physics module's project-wide name table.
#include "engine/data/LayerLookup.h"

#include "engine/physics/LayerNames.h"

namespace engine {

namespace {

int SharedTable(std::string_view name) { return LayerNames::Shared().NameToLayer(name); }

std::function<int(std::string_view)>& Lookup() {
    static std::function<int(std::string_view)> lookup = SharedTable;
    return lookup;
}

} // namespace

int LayerLookup::NameToLayer(std::string_view name) { return Lookup()(name); }

void LayerLookup::SetNameToLayer(std::function<int(std::string_view)> lookup) {
    Lookup() = lookup ? std::move(lookup) : std::function<int(std::string_view)>(SharedTable);
}

} // namespace engine
