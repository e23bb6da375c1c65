// Scenes from data files: a scene file is {"name": ..., "objects": [object, ...]} under the
// resources folder. Loading is additive (loaded scenes stay); a spread-out load builds a share of
// the objects each frame for a loading screen. Also the home of the template library.
#pragma once

#include "engine/app/FramePhase.h"
#include "engine/data/SceneLoadOperation.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/scene/World.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;
class Engine;

class SceneLoader : public WorldService, public FrameListener {
public:
    // Objects a spread-out load builds per frame (a template instance counts in full, and is never split).
    static constexpr std::size_t DEFAULT_OBJECTS_PER_FRAME = 32;

    explicit SceneLoader(Engine& engine);
    SceneLoader(Engine& engine, ComponentRegistry& registry);
    ~SceneLoader() override;

    TemplateLibrary& Templates() { return _templates; }
    // TemplateLibrary::Instantiate of this world's templates.
    GameObject* Instantiate(std::string_view name, Transform* parent = nullptr) { return _templates.Instantiate(name, parent); }
    GameObject* Instantiate(std::string_view name, Transform* parent, const glm::vec3& position, const glm::quat& rotation) {
        return _templates.Instantiate(name, parent, position, rotation);
    }

    // Builds the scene file ("Scenes/Merge", any letter case, extension optional) into a new scene
    // now; Awake runs once every object exists and references are set. Null, logged, when the file
    // is missing or not valid JSON; broken parts of a valid file are logged and skipped.
    Scene* Load(std::string_view path);
    // Load from text that claims to come from file (tools and tests).
    Scene* LoadFromText(std::string_view text, std::string file);
    // Starts building the scene file over the coming frames (objectsPerFrame a frame, from the next
    // Update phase on). Its objects stay inactive until the last frame, which wakes them all and
    // then calls onDone with the scene (null when the file failed).
    std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view path, std::function<void(Scene*)> onDone = {});

    std::size_t objectsPerFrame = DEFAULT_OBJECTS_PER_FRAME;

    void OnFramePhase(FramePhase phase) override;

private:

    Engine& _engine;
    World& _world;
    ComponentRegistry& _registry;
    TemplateLibrary _templates;
    std::vector<std::shared_ptr<SceneLoadOperation>> _loads;
};

} // namespace engine
