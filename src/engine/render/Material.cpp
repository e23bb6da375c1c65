// Material construction and copies.
#include "engine/render/Material.h"

namespace engine {

// Builds materials whose "_Color" starts white, since an unset colour would read as clear black,
// and clones them by copying everything before renaming the copy.
Material::Material(std::string name, std::string shader) : _name(std::move(name)), _shader(std::move(shader)) {
    _properties.SetColor("_Color", Color::White());
}

std::shared_ptr<Material> Material::Clone(std::string newName) const {
    auto copy = std::make_shared<Material>(*this);
    copy->_name = std::move(newName);
    return copy;
}

} // namespace engine
