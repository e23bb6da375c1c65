/*
 * Reads the layer names from a JSON resource and enters them one by one into the shared LayerNames
 * table. The document's shape is checked as a whole before any name is set; after that a bad entry
 * is logged and skipped without holding up the others.
 */
#include "engine/app/ProjectSettings.h"

#include "engine/core/Log.h"
#include "engine/physics/LayerNames.h"
#include "engine/resources/ResourceLibrary.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

namespace {
constexpr const char* LAYERS_FILE = "ProjectSettings/Layers";
}

int ApplyProjectLayerNames(ResourceLibrary& resources) {
    if (!resources.Resolve(LAYERS_FILE)) return 0;
    std::optional<std::string> text = resources.LoadText(LAYERS_FILE);
    if (!text) return 0;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object() || !data.contains("layers") || !data["layers"].is_object()) {
        Log::Error(std::string(LAYERS_FILE) + ": expected {\"layers\": {\"<number>\": \"<name>\"}}; layer names unchanged");
        return 0;
    }
    int named = 0;
    LayerNames& names = LayerNames::Shared();
    for (const auto& [key, value] : data["layers"].items()) {
        int index = -1;
        try {
            std::size_t used = 0;
            index = std::stoi(key, &used);
            // stoi stops at the first character that is not a digit, so "8x" would pass as 8; used
            // is 1 there while the key has 2 characters, and the index becomes -1.
            if (used != key.size()) index = -1;
        } catch (const std::exception&) {
            index = -1;
        }
        if (!value.is_string() || !names.SetName(index, value.get<std::string>())) {
            Log::Error(std::string(LAYERS_FILE) + ": layer \"" + key + "\" skipped (needs a number 0-31 and a name)");
            continue;
        }
        ++named;
    }
    return named;
}

} // namespace engine
