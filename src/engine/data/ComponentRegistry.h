// Component types known to scene data, by name, with their tunable fields.
// Each module registers its types from a .cpp (Register<Module>Types) with a TypeBuilder; the scene
// loader then builds components by type name and fills fields and references by field name.
// Keep this header light: the field converters live in TypeBuilder.h, included only by .cpp files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class GameObject;

// Resolves a reference written in scene data (an object path, optionally with a component type)
// to the object or component it names, within the scene or template being built.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // Returns nullptr (and the loader logs the error) when the reference names nothing.
    virtual GameObject* ResolveObject(const nlohmann::json& reference) = 0;
    virtual Component* ResolveComponent(const nlohmann::json& reference, std::string_view wantedType) = 0;
};

// How one field of a registered type is read from scene data. Returns false with a message when
// the value has the wrong shape; the loader names the file, object and field in its log line.
struct FieldInfo {
    std::string name;
    bool isReference = false;
    std::function<bool(Component&, const nlohmann::json&, ReferenceResolver&, std::string& error)> apply;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    // Names of base types whose fields this type also has (filled in by TypeBuilder::Base).
    std::vector<std::string> bases;

    const FieldInfo* FindField(std::string_view fieldName) const;
};

class ComponentRegistry {
public:
    // The registry scene data uses; modules register into it at engine or game start.
    static ComponentRegistry& Shared();

    ComponentType& Add(ComponentType type);
    const ComponentType* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // Looks a field up on the type and on its registered bases.
    const FieldInfo* FindField(const ComponentType& type, std::string_view fieldName) const;
    std::vector<std::string> TypeNames() const;

private:
    std::unordered_map<std::string, ComponentType> _types;
};

} // namespace engine
