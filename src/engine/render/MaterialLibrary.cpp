// Named shared materials.
#include "engine/render/MaterialLibrary.h"

#include "engine/render/Material.h"

namespace engine {

// Looks materials up by name and makes a missing one on request, so later requests for that name
// share one object.
std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) {
    if (auto found = Find(name)) return found;
    auto material = std::make_shared<Material>(std::string(name));
    _materials.emplace(std::string(name), material);
    return material;
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
    auto it = _materials.find(std::string(name));
    return it == _materials.end() ? nullptr : it->second;
}

void MaterialLibrary::Add(std::shared_ptr<Material> material) {
    if (!material) return;
    // Filed under the name it has now; a later SetName does not move the entry.
    _materials[material->Name()] = std::move(material);
}

} // namespace engine
