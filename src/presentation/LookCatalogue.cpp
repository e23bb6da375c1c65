// Parsing of the look data; every error names the entry it found wrong.
#include "presentation/LookCatalogue.h"

#include "engine/render/DataFields.h"
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace lanebound {

namespace {

// Turns JSON text into the catalogue's three tables: materials, objects and environments. Parse
// hands each section to a reader, which checks types before converting and passes a location
// string down so that the error can name the entry. The first failure returns false through every
// level, and later entries are not read. Absent optional fields count as success and keep the
// defaults of the look structs. Lookups afterwards return pointers into the tables, so they hold
// only while the catalogue is neither replaced nor destroyed.
bool ReadKind(const std::string& name, engine::PrimitiveKind& out) {
    static const std::pair<const char*, engine::PrimitiveKind> KINDS[] = {
        {"Box", engine::PrimitiveKind::Box},         {"Wedge", engine::PrimitiveKind::Wedge},
        {"Cylinder", engine::PrimitiveKind::Cylinder}, {"Sphere", engine::PrimitiveKind::Sphere},
        {"Capsule", engine::PrimitiveKind::Capsule}, {"Plane", engine::PrimitiveKind::Plane},
        {"Quad", engine::PrimitiveKind::Quad}};
    for (const auto& [text, kind] : KINDS) {
        // The comma sets out and then yields true; an unknown name leaves out as it was.
        if (name == text) return (out = kind, true);
    }
    return false;
}

// True means "no error", not "found": a missing key also returns true and leaves out untouched.
// Callers that must tell the two apart test for the key themselves.
bool ReadColorField(const nlohmann::json& j, const char* key, engine::Color& out, const std::string& where, std::string& error) {
    if (!j.contains(key)) return true;
    std::string reason;
    if (engine::data_fields::ReadColor(j[key], out, reason)) return true;
    error = where + ": " + key + ": " + reason;
    return false;
}

bool ReadFloatField(const nlohmann::json& j, const char* key, float& out, const std::string& where, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) return (error = where + ": " + key + " must be a number", false);
    out = j[key].get<float>();
    return true;
}

bool ReadMaterial(const nlohmann::json& m, const std::string& where, MaterialLook& look, std::string& error) {
    if (!m.is_object()) return (error = where + " must be an object", false);
    if (!ReadColorField(m, "color", look.color, where, error)) return false;
    // Read into a temporary behind its own key test, so the optional stays empty when the data
    // gives no such colour.
    if (m.contains("colorBlind")) {
        engine::Color color;
        if (!ReadColorField(m, "colorBlind", color, where, error)) return false;
        look.colorBlind = color;
    }
    if (m.contains("obstacle")) {
        if (!m["obstacle"].is_boolean()) return (error = where + ": obstacle is true or false", false);
        look.obstacle = m["obstacle"].get<bool>();
    }
    if (m.contains("shader")) {
        if (!m["shader"].is_string()) return (error = where + ": shader must be a name", false);
        look.shader = m["shader"].get<std::string>();
    }
    if (m.contains("queue")) {
        // The integer test comes first and short-circuits, so the conversions never meet a string
        // or a fraction. Both ends of the range are allowed.
        if (!m["queue"].is_number_integer() || m["queue"].get<int>() < 0 || m["queue"].get<int>() > engine::Material::QUEUE_OVERLAY) {
            return (error = where + ": queue is a whole number from 0 to " + std::to_string(engine::Material::QUEUE_OVERLAY), false);
        }
        look.queue = m["queue"].get<int>();
    }
    return true;
}

bool ReadMaterials(const nlohmann::json& j, std::map<std::string, MaterialLook, std::less<>>& out, std::string& error) {
    if (!j.is_object()) return (error = "materials must be an object of named materials", false);
    for (const auto& [name, m] : j.items()) {
        MaterialLook look;
        if (!ReadMaterial(m, "material '" + name + "'", look, error)) return false;
        out[name] = look;
    }
    return true;
}

bool ReadObjects(const nlohmann::json& j, std::map<std::string, ObjectLook, std::less<>>& out, std::string& error) {
    if (!j.is_object()) return (error = "objects must be an object of named looks", false);
    for (const auto& [name, o] : j.items()) {
        const std::string where = "object '" + name + "'";
        if (!o.is_object() || !o.contains("material") || !o["material"].is_string()) {
            return (error = where + " needs a material name", false);
        }
        ObjectLook look;
        look.material = o["material"].get<std::string>();
        // A model wins, and a primitive given beside it is not looked at. ReadKind has no entry
        // for Model, so that kind can be reached only through this key.
        if (o.contains("model")) {
            if (!o["model"].is_string()) return (error = where + ": model must be a name", false);
            look.kind = engine::PrimitiveKind::Model;
            look.model = o["model"].get<std::string>();
        } else if (!o.contains("primitive") || !o["primitive"].is_string() ||
                   !ReadKind(o["primitive"].get<std::string>(), look.kind)) {
            return (error = where + " needs a model or a primitive (Box, Wedge, Cylinder, Sphere, Capsule, Plane, Quad)", false);
        }
        out[name] = look;
    }
    return true;
}

bool ReadEnvironment(const nlohmann::json& e, int index, EnvironmentPalette& out, std::string& error) {
    const std::string where = "environment " + std::to_string(index);
    if (!e.is_object()) return (error = where + " must be an object", false);
    // Unlike the other fields, a name of the wrong type is passed over without an error.
    if (e.contains("name") && e["name"].is_string()) out.name = e["name"].get<std::string>();
    if (!ReadColorField(e, "skyTop", out.skyTop, where, error) || !ReadColorField(e, "skyBottom", out.skyBottom, where, error) ||
        !ReadColorField(e, "silhouette", out.silhouette, where, error) || !ReadColorField(e, "fogColor", out.fogColor, where, error) ||
        !ReadColorField(e, "ambient", out.ambient, where, error) || !ReadFloatField(e, "skyOffset", out.skyOffset, where, error) ||
        !ReadFloatField(e, "fogStart", out.fogStart, where, error) || !ReadFloatField(e, "fogEnd", out.fogEnd, where, error)) {
        return false;
    }
    // Tested after both reads, so defaults take part: an entry giving only fogStart 1200 fails
    // against the default fogEnd of 1000. Equal values fail too.
    if (out.fogEnd <= out.fogStart) return (error = where + ": fogEnd must lie beyond fogStart", false);
    if (e.contains("materials")) {
        if (!e["materials"].is_object()) return (error = where + ": materials must map names to colours or materials", false);
        for (const auto& [name, m] : e["materials"].items()) {
            // A colour alone, or a material with its own shader (the land's ground pattern).
            MaterialLook look;
            std::string reason;
            if (m.is_object()) {
                if (!ReadMaterial(m, where + ": material '" + name + "'", look, error)) return false;
            } else if (!engine::data_fields::ReadColor(m, look.color, reason)) {
                return (error = where + ": material '" + name + "': " + reason, false);
            }
            // Kept under the bare name here; EnvironmentMaterialName builds the numbered form.
            out.materials[name] = look;
        }
    }
    return true;
}

} // namespace

bool LookCatalogue::Parse(const std::string& text, LookCatalogue& out, std::string& error) {
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next line
    // turns into an error.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return (error = "the look data is not a JSON object", false);
    // Filled on the side and moved into out only at the end, so a failure halfway leaves the
    // caller's catalogue whole.
    LookCatalogue look;
    if (j.contains("materials") && !ReadMaterials(j["materials"], look._materials, error)) return false;
    if (j.contains("objects") && !ReadObjects(j["objects"], look._objects, error)) return false;
    if (j.contains("environments")) {
        if (!j["environments"].is_array()) return (error = "environments must be an array", false);
        for (const auto& e : j["environments"]) {
            EnvironmentPalette palette;
            // The count before the push is this entry's own index, so errors in the third entry
            // speak of environment 2.
            if (!ReadEnvironment(e, look.EnvironmentCount(), palette, error)) return false;
            look._environments.push_back(std::move(palette));
        }
    }
    out = std::move(look);
    return true;
}

std::string LookCatalogue::EnvironmentMaterialName(std::string_view material, int environment) {
    return std::string(material) + "." + std::to_string(environment);
}

// The map's transparent comparison lets a string_view be looked up without building a string.
const MaterialLook* LookCatalogue::Material(std::string_view name) const {
    const auto it = _materials.find(name);
    return it == _materials.end() ? nullptr : &it->second;
}

const ObjectLook* LookCatalogue::Object(std::string_view name) const {
    const auto it = _objects.find(name);
    return it == _objects.end() ? nullptr : &it->second;
}

// The empty case must return first, since the clamp's upper bound would otherwise be -1, below its
// lower one. With three palettes, 7 gives the last and -1 the first, so a caller with no known
// environment still gets a palette.
const EnvironmentPalette* LookCatalogue::Environment(int n) const {
    if (_environments.empty()) return nullptr;
    return &_environments[static_cast<std::size_t>(std::clamp(n, 0, EnvironmentCount() - 1))];
}

} // namespace lanebound
