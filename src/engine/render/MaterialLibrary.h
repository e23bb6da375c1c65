// The shared materials of the running game by name, so scene data and code that name the same
// material draw with the same object.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Material;

class MaterialLibrary {
public:
    // The material of that name, made (white, standard shader) on first request.
    std::shared_ptr<Material> Get(std::string_view name);
    // The material of that name, or nullptr when none was made.
    std::shared_ptr<Material> Find(std::string_view name) const;
    // Files a material under its own name, replacing any earlier one.
    void Add(std::shared_ptr<Material> material);
    std::size_t Count() const { return _materials.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<Material>> _materials;
};

} // namespace engine
