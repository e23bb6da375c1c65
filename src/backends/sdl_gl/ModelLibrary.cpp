// Model data: parsing, the built-in stand-ins and the cache.
#include "backends/sdl_gl/ModelLibrary.h"

#include "engine/core/Log.h"
#include "engine/data/JsonVec3.h"
#include "engine/resources/ResourceLibrary.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace engine::desktop {

namespace {

// Stand-ins for objects without model data: a runner, a coin and a train car, in the model data format.
const std::map<std::string, std::string, std::less<>>& BuiltIn() {
    // Keys are lower case because Get looks them up through Lower. The texts go through the same
    // Parse as loaded models.
    static const std::map<std::string, std::string, std::less<>> models{
        {"runner", R"({"parts":[
            {"shape":"capsule","size":[0.5,1.1,0.4],"center":[0,0.75,0],"color":[0.95,0.45,0.15]},
            {"shape":"sphere","size":[0.42,0.42,0.42],"center":[0,1.5,0],"color":[0.98,0.8,0.65]},
            {"shape":"box","size":[0.46,0.12,0.3],"center":[0,1.7,0.02],"color":[0.2,0.3,0.8]},
            {"shape":"capsule","size":[0.18,0.6,0.18],"center":[-0.13,0.3,0],"color":[0.2,0.25,0.45]},
            {"shape":"capsule","size":[0.18,0.6,0.18],"center":[0.13,0.3,0],"color":[0.2,0.25,0.45]}]})"},
        {"coin", R"({"parts":[
            {"shape":"cylinder","size":[0.6,0.08,0.6],"rotation":[90,0,0],"color":[1.0,0.82,0.1]},
            {"shape":"cylinder","size":[0.4,0.1,0.4],"rotation":[90,0,0],"color":[1.0,0.9,0.35]}]})"},
        {"train", R"({"parts":[
            {"shape":"box","size":[2.6,3.2,12],"center":[0,2.0,0],"color":[0.75,0.15,0.12]},
            {"shape":"box","size":[2.62,0.8,11.6],"center":[0,2.6,0],"color":[0.2,0.3,0.4]},
            {"shape":"cylinder","size":[2.7,2.6,2.7],"center":[0,3.6,0],"rotation":[90,0,0],"color":[0.6,0.6,0.62]},
            {"shape":"cylinder","size":[0.8,2.4,0.8],"center":[0,0.4,4],"rotation":[0,0,90],"color":[0.15,0.15,0.15]},
            {"shape":"cylinder","size":[0.8,2.4,0.8],"center":[0,0.4,-4],"rotation":[0,0,90],"color":[0.15,0.15,0.15]}]})"},
    };
    return models;
}

// Matches exactly, case included; "ramp" is a second name for the wedge. On a miss, out is left as
// it was.
bool ReadShape(const std::string& name, PrimitiveKind& out) {
    static const std::pair<const char*, PrimitiveKind> SHAPES[] = {
        {"box", PrimitiveKind::Box},         {"wedge", PrimitiveKind::Wedge},     {"ramp", PrimitiveKind::Wedge},
        {"cylinder", PrimitiveKind::Cylinder}, {"sphere", PrimitiveKind::Sphere}, {"capsule", PrimitiveKind::Capsule},
        {"plane", PrimitiveKind::Plane},     {"quad", PrimitiveKind::Quad}};
    for (const auto& [shape, kind] : SHAPES) {
        if (name == shape) return (out = kind, true);
    }
    return false;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

// Collects the parts in a local model and moves it to out at the very end, so a failure at any
// part leaves out untouched. Get relies on this for its fallback box.
bool ModelLibrary::Parse(const std::string& text, Model& out, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("parts") || !j["parts"].is_array()) {
        return (error = "a model needs a 'parts' array", false);
    }
    Model model;
    for (const auto& p : j["parts"]) {
        ModelPart part;
        if (!p.is_object() || !p.contains("shape") || !p["shape"].is_string() ||
            !ReadShape(p["shape"].get<std::string>(), part.kind)) {
            return (error = "each part needs a shape: box, wedge, cylinder, sphere, capsule, plane or quad", false);
        }
        glm::vec3 size(1.0f), center(0.0f), rotation(0.0f);
        if (!ReadVec3(p, "size", size) || !ReadVec3(p, "center", center) || !ReadVec3(p, "rotation", rotation)) {
            return (error = "size, center and rotation are arrays of three numbers", false);
        }
        if (p.contains("color")) {
            const auto& c = p["color"];
            if (!c.is_array() || c.size() < 3 || c.size() > 4) return (error = "color is [r, g, b] or [r, g, b, a]", false);
            for (std::size_t i = 0; i < c.size(); ++i) {
                if (!c[i].is_number()) return (error = "color is [r, g, b] or [r, g, b, a]", false);
                // Three numbers set r, g and b only; alpha keeps its default of 1.
                part.color[static_cast<int>(i)] = c[i].get<float>();
            }
        }
        if (p.contains("ownColor")) {
            if (!p["ownColor"].is_boolean()) return (error = "ownColor is true or false", false);
            part.ownColor = p["ownColor"].get<bool>();
        }
        if (part.kind == PrimitiveKind::Capsule) {
            // The runner's torso, size (0.5, 1.1, 0.4), gets diameter 0.5 and ratio 2.2, and its
            // size becomes (0.5, 0.5, 0.4). The small floor prevents a division by zero, and a
            // capsule lower than it is wide is held at ratio 1.
            const float diameter = std::max(std::max(size.x, size.z), 1e-4f);
            part.capsuleRatio = std::max(size.y / diameter, 1.0f);
            size = glm::vec3(size.x, diameter, size.z); // the mesh already is `ratio` tall
        }
        const glm::quat q(glm::radians(rotation));
        // Applied right to left: scale, then rotate, then move. The coin relies on it: its 0.08
        // thickness is set along y, and the 90 degree turn about x then brings it onto z. Scaling
        // after the turn would stretch the wrong axes.
        part.local = glm::translate(glm::mat4(1.0f), center) * glm::mat4_cast(q) * glm::scale(glm::mat4(1.0f), size);
        model.parts.push_back(part);
    }
    // An empty parts array is accepted and leaves the radius at 0.
    model.radius = 0.0f;
    for (const ModelPart& part : model.parts) {
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of corner pick the sign on x, y and z: corner 5 is (0.5, -0.5,
            // 0.5).
            const glm::vec4 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f, 1.0f);
            model.radius = std::max(model.radius, glm::length(glm::vec3(part.local * local)));
        }
    }
    out = std::move(model);
    return true;
}

const Model& ModelLibrary::Get(const std::string& name) {
    auto it = _models.find(name);
    if (it != _models.end()) return it->second;
    Model model;
    std::string error;
    std::optional<std::string> text;
    // Built-in names come first and match in any case, so "Train" gives the built-in train without
    // asking the resources. The cache uses the name as given, so "Train" and "train" become two
    // entries.
    const auto builtIn = BuiltIn().find(Lower(name));
    if (builtIn != BuiltIn().end()) {
        text = builtIn->second;
    } else if (_resources) {
        text = _resources->LoadText("Models/" + name);
    }
    if (!text || !Parse(*text, model, error)) {
        Log::Warning("render: model '" + name + "' " + (text ? "is malformed: " + error : "not found") + "; drawn as a box");
        // The radius is still the default 0.87 here, which just encloses the unit box: half its
        // diagonal is about 0.866.
        model.parts = {ModelPart{}};
    }
    // The fallback box is cached as well, so a missing model is looked up and warned about once
    // per name. Map entries do not move, so references returned earlier survive later insertions.
    return _models.emplace(name, std::move(model)).first->second;
}

} // namespace engine::desktop
