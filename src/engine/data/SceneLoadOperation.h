// A scene being built over several frames beside the loaded ones: what a loading screen polls for
// its progress bar. The SceneLoader steps it once per frame; the caller only reads it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class DataFile;
class Scene;
class SceneBuilder;
class World;

class SceneLoadOperation {
public:
    SceneLoadOperation(std::string path, std::function<void(Scene*)> onDone);
    ~SceneLoadOperation();
    SceneLoadOperation(const SceneLoadOperation&) = delete;
    SceneLoadOperation& operator=(const SceneLoadOperation&) = delete;

    const std::string& Path() const { return _path; }
    // 0 before the first object is built, rising with every frame's share, 1 once done.
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // True when the file could not be read or parsed (the scene is then null).
    bool Failed() const { return _done && !_scene; }
    // The new scene; its objects stay inactive until the load is done.
    Scene* GetScene() const { return _scene; }

private:
    friend class SceneLoader;

    // Builds up to budget objects; on the frame the last one is built, resolves references, wakes
    // the scene and calls the completion callback.
    void Step(World& world, class TemplateLibrary& templates, class ComponentRegistry& registry, std::size_t budget);
    void Complete();

    std::string _path;
    std::function<void(Scene*)> _onDone;
    std::unique_ptr<DataFile> _file;
    std::unique_ptr<SceneBuilder> _builder;
    Scene* _scene = nullptr;
    std::size_t _total = 0;
    float _progress = 0.0f;
    bool _started = false;
    bool _done = false;
};

} // namespace engine
