/*
 * Stores component types by name and finds their fields, following base names through the same
 * map.
 */
#include "engine/data/ComponentRegistry.h"

#include <algorithm>

namespace engine {

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Shared() {
    static ComponentRegistry registry;
    return registry;
}

// A type of the same name is replaced, which invalidates FieldInfo pointers taken from the old
// one. The name is copied first because the type is moved in the same call.
ComponentType& ComponentRegistry::Add(ComponentType type) {
    std::string name = type.name;
    auto [it, inserted] = _types.insert_or_assign(name, std::move(type));
    return it->second;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = _types.find(std::string(name));
    return it == _types.end() ? nullptr : &it->second;
}

// The type's own field hides one of the same name in a base. Bases are searched depth first in
// listed order, and an unregistered base is skipped.
const FieldInfo* ComponentRegistry::FindField(const ComponentType& type, std::string_view fieldName) const {
    if (const FieldInfo* f = type.FindField(fieldName)) return f;
    for (const std::string& base : type.bases) {
        if (const ComponentType* b = Find(base)) {
            if (const FieldInfo* f = FindField(*b, fieldName)) return f;
        }
    }
    return nullptr;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : _types) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
