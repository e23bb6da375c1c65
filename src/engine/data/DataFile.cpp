// Scene-data files through the resource library, parsed with nlohmann-json.
#include "engine/data/DataFile.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceLibrary.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Ignores ASCII letter case, so "Level.JSON" passes. The length check keeps the index below from
// going under zero.
bool EndsWithJson(const std::string& path) {
    constexpr std::string_view ext = ".json";
    if (path.size() < ext.size()) return false;
    for (std::size_t i = 0; i < ext.size(); ++i) {
        char c = path[path.size() - ext.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != ext[i]) return false;
    }
    return true;
}

} // namespace

std::unique_ptr<DataFile> DataFile::Parse(std::string_view text, std::string file) {
    try {
        auto out = std::make_unique<DataFile>();
        out->data = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
        // Moved only after the parse has succeeded, so the handler below can still name the file.
        out->file = std::move(file);
        return out;
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, or a number no double holds. The library's text starts with its own
        // error code; the line and column follow it.
        std::string why = e.what();
        if (auto close = why.find("] "); why.starts_with("[json.exception") && close != std::string::npos)
            why.erase(0, close + 2);
        Log::Error(file + ": malformed JSON: " + why);
        return nullptr;
    }
}

// Resolves the path, reads the text and parses it. Each step that fails logs its own error and
// returns null, so callers need only test the result.
std::unique_ptr<DataFile> DataFile::Load(World& world, std::string_view path) {
    ResourceLibrary* library = world.FindService<ResourceLibrary>();
    if (!library) {
        Log::Error(std::string(path) + ": cannot load scene data: no resource library");
        return nullptr;
    }
    auto resolved = library->Resolve(path);
    if (!resolved) {
        Log::Error(std::string(path) + ": no such scene-data file");
        return nullptr;
    }
    auto text = library->LoadText(path);
    if (!text) {
        Log::Error(std::string(path) + ": cannot read scene data");
        return nullptr;
    }
    // Messages from here on use the resolved path relative to the library root, with forward
    // slashes, rather than the caller's spelling.
    return Parse(*text, resolved->lexically_relative(library->Root()).generic_string());
}

// Without a resource library the list is empty and nothing is logged, unlike in Load.
std::vector<std::string> DataFile::List(World& world, std::string_view folder) {
    std::vector<std::string> out;
    ResourceLibrary* library = world.FindService<ResourceLibrary>();
    if (!library) return out;
    for (std::string& path : library->ListFiles(folder, true)) {
        if (!EndsWithJson(path)) continue;
        // Drops the five characters of ".json", which EndsWithJson has just confirmed.
        path.resize(path.size() - 5);
        out.push_back(std::move(path));
    }
    return out;
}

} // namespace engine
