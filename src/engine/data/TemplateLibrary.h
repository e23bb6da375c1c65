// Object templates by name: a template is one object tree in a .json file under the resources
// folder, named by its resource path without extension ("Templates/Coin", "Prefabs/screens/FrontUI",
// any letter case). Pools, screens and track pieces instantiate them at run time.
#pragma once

#include "engine/data/TemplateRef.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class ComponentRegistry;
class DataFile;
class GameObject;
class Transform;
class World;

class TemplateLibrary {
public:
    TemplateLibrary(World& world, ComponentRegistry& registry);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // Loads every template file below the folder now (instead of on first use); returns how many
    // loaded. Broken files are logged and left out.
    int LoadAll(std::string_view folder = "Templates");
    // Whether the template exists and parses (loading it on first use).
    bool Has(std::string_view name) { return Find(name) != nullptr; }
    // The parsed template, loaded on first use and kept; nullptr (logged once) when missing or broken.
    const DataFile* Find(std::string_view name);
    // Adds or replaces a template from text, as if read from file (tools and tests). False, logged,
    // when the text is not valid JSON.
    bool Add(std::string_view name, std::string_view text, std::string file = {});
    // Forgets every loaded template (after files changed on disk).
    void Clear();

    // Builds a copy of the template under parent (or as a root of the active scene) with the
    // template's own local placement. Awake runs once the whole copy exists with its references
    // set. nullptr, logged, when the template is unknown or broken.
    GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    // As above, placed at a world position and rotation.
    GameObject* Instantiate(std::string_view name, Transform* parent, const glm::vec3& position,
                            const glm::quat& rotation);
    GameObject* Instantiate(const TemplateRef& ref, Transform* parent = nullptr) { return Instantiate(ref.name, parent); }

    // The look-up key of a name: lower case, without a ".json" ending.
    static std::string Key(std::string_view name);

private:
    GameObject* Build(std::string_view name, Transform* parent, const glm::vec3* position, const glm::quat* rotation);

    World& _world;
    ComponentRegistry& _registry;
    // A failed load is kept too (as null), so a broken template is reported once, not per copy.
    std::unordered_map<std::string, std::unique_ptr<DataFile>> _templates;
};

} // namespace engine
