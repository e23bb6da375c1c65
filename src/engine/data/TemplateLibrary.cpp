// Templates loaded through the resource library and instantiated inside one world build.
#include "engine/data/TemplateLibrary.h"

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/SceneBuilder.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

namespace engine {

// Keeps parsed templates under a normalised name and builds objects from them. Both Instantiate
// forms go through Build, which gets the data from Find, loading it on first use, and runs a
// SceneBuilder to its end inside one world build. The cache owns the JSON that the builder only
// points to, so an entry must not be replaced or cleared while it is being built.
TemplateLibrary::TemplateLibrary(World& world, ComponentRegistry& registry) : _world(world), _registry(registry) {}

TemplateLibrary::~TemplateLibrary() = default;

std::string TemplateLibrary::Key(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // Runs after the lowercasing, so "Props/Car.JSON" also loses its extension and gives
    // "props/car".
    if (key.ends_with(".json")) key.resize(key.size() - 5);
    return key;
}

const DataFile* TemplateLibrary::Find(std::string_view name) {
    const std::string key = Key(name);
    auto it = _templates.find(key);
    if (it != _templates.end()) return it->second.get();
    std::unique_ptr<DataFile> file = DataFile::Load(_world, name);
    if (file && !file->data->is_object()) {
        Log::Error(file->file + ": a template must be one JSON object (its root object)");
        file.reset();
    }
    // A failed load is stored as null too, so later calls return null without reading the file
    // again, until Add replaces the entry or Clear drops it.
    return _templates.emplace(key, std::move(file)).first->second.get();
}

bool TemplateLibrary::Add(std::string_view name, std::string_view text, std::string file) {
    std::unique_ptr<DataFile> parsed = DataFile::Parse(text, file.empty() ? std::string(name) : std::move(file));
    if (!parsed) return false;
    // Assignment, unlike the emplace in Find, replaces an existing entry, including a remembered
    // failure.
    _templates[Key(name)] = std::move(parsed);
    return true;
}

int TemplateLibrary::LoadAll(std::string_view folder) {
    int loaded = 0;
    for (const std::string& name : DataFile::List(_world, folder)) {
        // Templates already in the cache count as loaded; failed ones do not.
        if (Find(name)) ++loaded;
    }
    return loaded;
}

void TemplateLibrary::Clear() { _templates.clear(); }

GameObject* TemplateLibrary::Instantiate(std::string_view name, Transform* parent) {
    return Build(name, parent, nullptr, nullptr);
}

GameObject* TemplateLibrary::Instantiate(std::string_view name, Transform* parent, const glm::vec3& position,
                                         const glm::quat& rotation) {
    return Build(name, parent, &position, &rotation);
}

GameObject* TemplateLibrary::Build(std::string_view name, Transform* parent, const glm::vec3* position,
                                   const glm::quat* rotation) {
    const DataFile* data = Find(name);
    if (!data) {
        Log::Error("Instantiate: unknown template \"" + std::string(name) + "\"");
        return nullptr;
    }
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : _world.ActiveScene();
    _world.BeginBuild();
    // The chain starts with this template's own key, so a nested instance of the same template can
    // be recognised as a cycle.
    SceneBuilder builder(_world, scene, *this, _registry, data->file, SceneBuilder::Scope::Template,
                         {{Key(name), std::string(name)}});
    builder.Add(*data->data, parent);
    builder.Step();
    GameObject* root = builder.Roots().empty() ? nullptr : builder.Roots().front();
    // Placed before EndBuild, so Awake already sees the requested position and rotation instead of
    // those from the data.
    if (root && position) root->transform().SetPosition(*position);
    if (root && rotation) root->transform().SetRotation(*rotation);
    builder.Finish();
    _world.EndBuild();
    return root;
}

} // namespace engine
