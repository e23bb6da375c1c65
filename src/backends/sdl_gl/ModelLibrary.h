// Composed models as data: a model is a list of primitive parts, each with its placement and a
// colour that multiplies the renderer's material colour. Models load by name from the resources
// ("Models/<name>", JSON); a few stand-ins are built in for objects that have no model data.
// An unknown name draws as a unit box, once warned.
#pragma once

#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class ResourceLibrary;
}

namespace engine::desktop {

struct ModelPart {
    PrimitiveKind kind = PrimitiveKind::Box;
    // Local placement inside the model (before the renderer's mesh size scales the whole model).
    glm::mat4 local{1.0f};
    // Capsule parts: height / diameter.
    float capsuleRatio = 2.0f;
    glm::vec4 color{1.0f};
    // Drawn in its own colour, not tinted by the material (window glass, lamps).
    bool ownColor = false;
};

struct Model {
    std::vector<ModelPart> parts;
    // Radius of a sphere around the model's origin holding every part (culling).
    float radius = 0.87f;
};

class ModelLibrary {
public:
    explicit ModelLibrary(ResourceLibrary* resources) : _resources(resources) {}

    // The model of that name, loaded on first use and cached.
    const Model& Get(const std::string& name);
    // Parses {"parts": [{"shape", "size": [x,y,z], "center": [x,y,z], "rotation": [x,y,z] degrees,
    // "color": [r,g,b(,a)], "ownColor": true|false}]}; false with the reason on malformed data.
    static bool Parse(const std::string& text, Model& out, std::string& error);

private:
    ResourceLibrary* _resources;
    std::map<std::string, Model, std::less<>> _models;
};

} // namespace engine::desktop
