// Static access to the current world's resource library.
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceLibrary.h"
#include "engine/scene/World.h"

namespace engine {

// The library is looked up on each call and not kept, so calls follow a change of the current
// world. Having no world and having no library log the same error.
ResourceLibrary* Resources::Library() {
    World* world = World::Current();
    ResourceLibrary* library = world ? world->FindService<ResourceLibrary>() : nullptr;
    if (!library) Log::Error("Resources: no resource library is running");
    return library;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    ResourceLibrary* library = Library();
    // An empty result can mean no library or no readable file; the log tells them apart.
    return library ? library->LoadText(path) : std::nullopt;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) {
    ResourceLibrary* library = Library();
    return library ? library->Resolve(path) : std::nullopt;
}

std::vector<std::string> Resources::ListFiles(std::string_view folder, bool recursive) {
    ResourceLibrary* library = Library();
    // Without a library the list is empty, just as for a missing folder.
    return library ? library->ListFiles(folder, recursive) : std::vector<std::string>{};
}

} // namespace engine
