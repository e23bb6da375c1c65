// Layer masks from layer names.
#include "engine/physics/LayerMask.h"

#include "engine/physics/LayerNames.h"

namespace engine {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) mask = mask | Of(LayerNames::Shared().NameToLayer(name));
    return mask;
}

} // namespace engine
