// Reads and parses one scene-data file (a scene or a template). The one place scene data touches
// the resources module, and the one place that turns a JSON syntax error into a message.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class DataFile {
public:
    // The file's resource path as spelled on disk ("Scenes/EngineTest.json"), for messages.
    std::string file;
    // The parsed document; never null in a DataFile that Load or Parse returned.
    std::shared_ptr<const nlohmann::json> data;

    // Reads a resource path (any letter case, extension optional) through the world's resource
    // library and parses it. Empty, with an error naming the path or the file, when it is missing
    // or is not valid JSON.
    static std::unique_ptr<DataFile> Load(World& world, std::string_view path);
    // Parses text that claims to come from file; empty, with an error naming the file and the
    // line and column, when it is not valid JSON.
    static std::unique_ptr<DataFile> Parse(std::string_view text, std::string file);
    // The .json files below a resources folder, as resource paths without extension, sorted.
    static std::vector<std::string> List(World& world, std::string_view folder);
};

} // namespace engine
