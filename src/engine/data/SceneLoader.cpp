// Scene loading, now or over frames, stepped in the Update phase.
#include "engine/data/SceneLoader.h"

#include "engine/app/Engine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataFile.h"

#include <algorithm>

namespace engine {

// Drives scene builds in two ways: Load and LoadFromText run a local operation to its end at once
// with budget 0, while LoadAsync stores a shared one that OnFramePhase advances until it is done.
// Both ways use the same world, registry and template library.
SceneLoader::SceneLoader(Engine& engine) : SceneLoader(engine, ComponentRegistry::Shared()) {}

SceneLoader::SceneLoader(Engine& engine, ComponentRegistry& registry)
    : _engine(engine), _world(engine.world()), _registry(registry), _templates(engine.world(), registry) {
    _engine.AddFrameListener(FramePhase::Update, this);
}

SceneLoader::~SceneLoader() { _engine.RemoveFrameListener(this); }

Scene* SceneLoader::Load(std::string_view path) {
    SceneLoadOperation load{std::string(path), {}};
    load.Step(_world, _templates, _registry, 0);
    return load.GetScene();
}

Scene* SceneLoader::LoadFromText(std::string_view text, std::string file) {
    SceneLoadOperation load{file, {}};
    load._file = DataFile::Parse(text, file);
    // Stops here because Step, given no file, would try to load one by path instead.
    if (!load._file) return nullptr;
    load.Step(_world, _templates, _registry, 0);
    return load.GetScene();
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadAsync(std::string_view path, std::function<void(Scene*)> onDone) {
    auto load = std::make_shared<SceneLoadOperation>(std::string(path), std::move(onDone));
    _loads.push_back(load);
    return load;
}

void SceneLoader::OnFramePhase(FramePhase) {
    // A copy: a completion callback may start another load, which then begins next frame.
    std::vector<std::shared_ptr<SceneLoadOperation>> loads = _loads;
    // The minimum of 1 matters: a budget of 0 would mean no limit and build the whole scene in one
    // frame.
    for (const auto& load : loads) load->Step(_world, _templates, _registry, std::max<std::size_t>(1, objectsPerFrame));
    // Removes by flag instead of clearing, so loads added by a callback during the loop stay
    // queued.
    std::erase_if(_loads, [](const auto& load) { return load->IsDone(); });
}

} // namespace engine
