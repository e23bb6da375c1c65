// One scene build, whole or spread over frames.
#include "engine/data/SceneLoadOperation.h"

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/SceneBuilder.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

// Runs one scene build as a resumable job. The first Step obtains and checks the data, creates the
// scene and queues its objects; that Step and later ones build a share inside a world build until
// the builder has nothing left. Failure and success both end in Complete, and a null scene is what
// tells them apart afterwards.
SceneLoadOperation::SceneLoadOperation(std::string path, std::function<void(Scene*)> onDone)
    : _path(std::move(path)), _onDone(std::move(onDone)) {}

SceneLoadOperation::~SceneLoadOperation() = default;

void SceneLoadOperation::Step(World& world, TemplateLibrary& templates, ComponentRegistry& registry,
                              std::size_t budget) {
    if (_done) return;
    if (!_started) {
        _started = true;
        // A file put in place beforehand, as LoadFromText does, is used as it is and nothing is
        // read from _path.
        if (!_file) _file = DataFile::Load(world, _path);
        if (!_file) return Complete();
        const nlohmann::json& root = *_file->data;
        if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
            Log::Error(_file->file + ": a scene must be a JSON object with an \"objects\" array");
            return Complete();
        }
        for (const auto& [key, value] : root.items()) {
            if (key != "name" && key != "objects") Log::Warning(_file->file + ": unknown key \"" + key + "\"");
        }
        // Without a name of its own the scene is called after its file.
        std::string name = _path.substr(_path.find_last_of('/') + 1);
        // "Scenes/Merge.json" becomes "Merge.json", then "Merge"; a path without a slash is kept
        // whole, because npos + 1 wraps to 0.
        if (name.find('.') != std::string::npos) name.resize(name.find('.'));
        if (root.contains("name")) {
            if (root["name"].is_string()) name = root["name"].get<std::string>();
            else Log::Error(_file->file + ": the scene's \"name\" must be a text");
        }
        _scene = &world.CreateScene(name);
        _builder = std::make_unique<SceneBuilder>(world, *_scene, templates, registry, _file->file,
                                                  SceneBuilder::Scope::Scene);
        // A budget of 0 builds everything in this call, so no half-built scene is ever left
        // between frames.
        if (budget != 0) _builder->HoldRoots();
        for (const nlohmann::json& object : root["objects"]) {
            _builder->Add(object, nullptr);
            _total += _builder->CountObjects(object);
        }
    }
    world.BeginBuild();
    const bool finished = _builder->Step(budget);
    if (finished) _builder->Finish();
    world.EndBuild();
    // With 64 objects counted and 32 built this gives 32/65, about 0.49; even 64 built stays below
    // 1.
    if (finished) return Complete();
    // The last share (references, waking the scene) belongs to the final frame.
    _progress = std::max(_progress, static_cast<float>(_builder->BuiltCount()) / static_cast<float>(_total + 1));
}

void SceneLoadOperation::Complete() {
    _done = true;
    _progress = 1.0f;
    // The builder goes before the file because its queue and pending references point into the
    // file's JSON.
    _builder.reset();
    _file.reset();
    if (auto onDone = std::move(_onDone)) onDone(_scene);
}

} // namespace engine
