// Parsing a character's look; every error names the joint, theme or part it found wrong.
#include "presentation/CharacterLook.h"

#include "engine/data/JsonVec3.h"
#include "engine/render/DataFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace lanebound {

namespace {

using Palette = std::map<std::string, engine::Color, std::less<>>;

using engine::ReadVec3;

// Matches the exact lower-case name and writes the kind only on a match, so a failed read leaves
// it unchanged.
bool ReadShape(const std::string& name, engine::PrimitiveKind& out) {
    static const std::pair<const char*, engine::PrimitiveKind> SHAPES[] = {
        {"box", engine::PrimitiveKind::Box},       {"wedge", engine::PrimitiveKind::Wedge},
        {"cylinder", engine::PrimitiveKind::Cylinder}, {"sphere", engine::PrimitiveKind::Sphere},
        {"capsule", engine::PrimitiveKind::Capsule}};
    for (const auto& [shape, kind] : SHAPES) {
        if (name == shape) return (out = kind, true);
    }
    return false;
}

// Entries are written as they are read, so a failure can leave some behind. Parse passes in a
// palette of its own that it drops on failure.
bool ReadPalette(const nlohmann::json& j, Palette& out, const std::string& where, std::string& error) {
    if (!j.is_object()) return (error = where + ": palette must be an object of named colours", false);
    for (const auto& [name, value] : j.items()) {
        std::string reason;
        engine::Color color;
        if (!engine::data_fields::ReadColor(value, color, reason)) return (error = where + ": palette '" + name + "': " + reason, false);
        out[name] = color;
    }
    return true;
}

bool ReadPart(const nlohmann::json& p, CharacterLook::Part& part, const std::string& where, std::string& error) {
    // The order of the tests matters: indexing a constant JSON object by a key it lacks is not
    // allowed, so contains has to come before each lookup.
    if (!p.is_object() || !p.contains("shape") || !p["shape"].is_string() || !ReadShape(p["shape"].get<std::string>(), part.kind)) {
        return (error = where + ": each part needs a shape: box, wedge, cylinder, sphere or capsule", false);
    }
    if (!ReadVec3(p, "size", part.size) || !ReadVec3(p, "center", part.center) || !ReadVec3(p, "rotation", part.rotation)) {
        return (error = where + ": size, center and rotation are arrays of three numbers", false);
    }
    if (p.contains("color")) {
        const auto& c = p["color"];
        // A non-empty string that doesn't begin with # is a palette name: "shirt" goes into the
        // slot, while "#ffffff" is read as the part's own colour.
        if (c.is_string() && !c.get<std::string>().empty() && c.get<std::string>()[0] != '#') {
            part.slot = c.get<std::string>();
        } else if (std::string reason; !engine::data_fields::ReadColor(c, part.color, reason)) {
            // Cuts the leading "expected " off the reader's reason so that the rest completes this
            // sentence. The reasons therefore have to begin with that word.
            return (error = where + ": color: a palette name or " + reason.substr(std::string("expected ").size()), false);
        }
    }
    if (p.contains("tag")) {
        if (!p["tag"].is_string()) return (error = where + ": tag must be a name", false);
        part.tag = p["tag"].get<std::string>();
    }
    return true;
}

bool ReadParts(const nlohmann::json& j, std::vector<CharacterLook::Part>& out, const std::string& where, std::string& error) {
    if (!j.is_array()) return (error = where + ": parts must be an array", false);
    for (std::size_t i = 0; i < j.size(); ++i) {
        CharacterLook::Part part;
        // Parts are counted from 0 in the messages, while themes are counted from 1 to match the
        // number passed to Apply.
        if (!ReadPart(j[i], part, where + " part " + std::to_string(i), error)) return false;
        out.push_back(std::move(part));
    }
    return true;
}

// Refuses a joint outside the list, since Apply walks only the listed names and its parts would
// silently never appear.
bool KnownBone(const std::string& name, const std::string& where, std::string& error) {
    const auto& names = CharacterLook::BoneNames();
    if (std::find(names.begin(), names.end(), name) != names.end()) return true;
    error = where + ": unknown joint '" + name + "'";
    return false;
}

} // namespace

// The one list of joints, used both to check a look and to dress the figure. A new joint must be
// added here and must also exist on the figure under the same name.
const std::vector<std::string>& CharacterLook::BoneNames() {
    static const std::vector<std::string> names{"Body",    "Hips",    "Torso",   "Head",     "ArmLeft",
                                                "ArmRight", "LegLeft", "LegRight", "ShoeLeft", "ShoeRight"};
    return names;
}

bool CharacterLook::Parse(const std::string& text, CharacterLook& out, std::string& error) {
    // With exceptions turned off, broken text comes back as a discarded value, which the next line
    // turns into an ordinary error.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return (error = "a character look is a JSON object", false);
    // Everything is read into this local look and moved out only at the end, so a failed parse
    // leaves the caller's look untouched. Apply relies on that when it loads the fallback into the
    // same variable.
    CharacterLook look;
    if (j.contains("palette") && !ReadPalette(j["palette"], look.palette, "look", error)) return false;
    if (!j.contains("bones") || !j["bones"].is_object()) return (error = "a character look needs 'bones'", false);
    for (const auto& [name, b] : j["bones"].items()) {
        const std::string where = "joint '" + name + "'";
        if (!KnownBone(name, where, error)) return false;
        if (!b.is_object()) return (error = where + " must be an object", false);
        Bone bone;
        // The position stays unset when the key is absent, which differs from zero: Apply then
        // returns the joint to its rest place.
        if (b.contains("position")) {
            glm::vec3 position(0.0f);
            if (!ReadVec3(b, "position", position)) return (error = where + ": position is an array of three numbers", false);
            bone.position = position;
        }
        if (b.contains("parts") && !ReadParts(b["parts"], bone.parts, where, error)) return false;
        look.bones[name] = std::move(bone);
    }
    if (j.contains("helmet")) {
        const auto& h = j["helmet"];
        if (!h.is_object() || !ReadVec3(h, "position", look.helmetPosition) ||
            (h.contains("scale") && !h["scale"].is_number())) {
            return (error = "helmet: {\"position\": [x, y, z], \"scale\": number}", false);
        }
        // Without a scale the helmet keeps the default of 1.
        if (h.contains("scale")) look.helmetScale = h["scale"].get<float>();
    }
    if (j.contains("flypack") && (!j["flypack"].is_object() || !ReadVec3(j["flypack"], "position", look.flypackPosition))) {
        return (error = "flypack: {\"position\": [x, y, z]}", false);
    }
    if (j.contains("themes")) {
        if (!j["themes"].is_array()) return (error = "themes must be an array", false);
        for (std::size_t i = 0; i < j["themes"].size(); ++i) {
            const auto& t = j["themes"][i];
            const std::string where = "theme " + std::to_string(i + 1);
            if (!t.is_object()) return (error = where + " must be an object", false);
            Theme theme;
            if (t.contains("palette") && !ReadPalette(t["palette"], theme.palette, where, error)) return false;
            if (t.contains("hide")) {
                if (!t["hide"].is_array()) return (error = where + ": hide is an array of tags", false);
                for (const auto& tag : t["hide"]) {
                    if (!tag.is_string()) return (error = where + ": hide is an array of tags", false);
                    // The tags are not checked against the parts, so hiding one that no part
                    // carries has no effect.
                    theme.hide.insert(tag.get<std::string>());
                }
            }
            if (t.contains("accessories")) {
                if (!t["accessories"].is_object()) return (error = where + ": accessories are parts by joint", false);
                for (const auto& [bone, parts] : t["accessories"].items()) {
                    if (!KnownBone(bone, where, error)) return false;
                    if (!ReadParts(parts, theme.accessories[bone], where + " joint '" + bone + "'", error)) return false;
                }
            }
            look.themes.push_back(std::move(theme));
        }
    }
    // A colour name the palette lacks is a typo that would draw white: refused.
    auto checkSlots = [&look, &error](const std::vector<Part>& parts, const std::string& where) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Only the look's own palette counts, even for a theme's accessories. If a theme's
            // palette alone defines "scarf", an accessory coloured "scarf" is refused until the
            // main palette has that entry too. Every accepted name therefore has a colour in every
            // theme.
            if (parts[i].slot.empty() || look.palette.contains(parts[i].slot)) continue;
            error = where + " part " + std::to_string(i) + ": colour '" + parts[i].slot + "' is not in the palette";
            return false;
        }
        return true;
    };
    // Runs after the whole look has been read, because both the joints' parts and the themes'
    // accessories need checking.
    for (const auto& [name, bone] : look.bones) {
        if (!checkSlots(bone.parts, "joint '" + name + "'")) return false;
    }
    for (std::size_t i = 0; i < look.themes.size(); ++i) {
        for (const auto& [name, parts] : look.themes[i].accessories) {
            if (!checkSlots(parts, "theme " + std::to_string(i + 1) + " joint '" + name + "'")) return false;
        }
    }
    out = std::move(look);
    return true;
}

const CharacterLook::Theme* CharacterLook::ThemeAt(int theme) const {
    // Themes are numbered from 1: with two of them, 1 and 2 give indexes 0 and 1, while 0, 3 or a
    // negative number gives null, meaning the default look.
    if (theme < 1 || theme > static_cast<int>(themes.size())) return nullptr;
    return &themes[static_cast<std::size_t>(theme - 1)];
}

Palette CharacterLook::PaletteFor(int theme) const {
    // Works on a copy, so the look's palette survives for other themes. A theme that names only
    // "shirt" changes that colour and keeps "skin" as it was.
    Palette out = palette;
    if (const Theme* t = ThemeAt(theme)) {
        for (const auto& [name, color] : t->palette) out[name] = color;
    }
    return out;
}

std::vector<CharacterLook::Part> CharacterLook::PartsFor(const std::string& bone, int theme) const {
    std::vector<Part> out;
    const Theme* t = ThemeAt(theme);
    if (const auto found = bones.find(bone); found != bones.end()) {
        for (const Part& part : found->second.parts) {
            // An untagged part can't be hidden. If a torso has an untagged capsule and a box
            // tagged "badge", a theme hiding "badge" keeps the capsule and drops the box.
            if (!t || part.tag.empty() || !t->hide.contains(part.tag)) out.push_back(part);
        }
    }
    if (t) {
        if (const auto extra = t->accessories.find(bone); extra != t->accessories.end()) {
            // Accessories are added after the hiding is done, so a theme can hide a tag and bring
            // its own part with the same tag. A joint with no parts of its own can still get
            // accessories.
            out.insert(out.end(), extra->second.begin(), extra->second.end());
        }
    }
    return out;
}

engine::Color CharacterLook::ColorOf(const Part& part, const Palette& palette) {
    // An empty slot marks a part with its own colour, so neither themes nor palette overrides can
    // recolour it.
    if (part.slot.empty()) return part.color;
    const auto found = palette.find(part.slot);
    // Parse has refused unknown names, so a parsed look with a palette from PaletteFor finds its
    // entry. White is left for other palettes or parts built by hand.
    return found == palette.end() ? engine::Color::White() : found->second;
}

} // namespace lanebound
