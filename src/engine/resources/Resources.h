// The static front of the resource library for game code: Resources::LoadText("Text/Upgrades")
// reaches the ResourceLibrary of the running world. Frame thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourceLibrary;

class Resources {
public:
    // ResourceLibrary::LoadText of the current world; empty (logged) without a world or library.
    static std::optional<std::string> LoadText(std::string_view path);
    // ResourceLibrary::Resolve of the current world.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);
    // ResourceLibrary::ListFiles of the current world.
    static std::vector<std::string> ListFiles(std::string_view folder, bool recursive = false);

private:
    static ResourceLibrary* Library();
};

} // namespace engine
