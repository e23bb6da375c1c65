// A character's look as data (Resources/Models/Characters/<model name>.json): its palette, the
// joints of the runner figure placed for its proportions, the primitive parts each joint carries
// and its themes, each a recolour of the palette and a set of accessories (parts added, tagged
// parts taken away).
//
//   {"palette": {"skin": "#f1c39a", "shirt": "#f26a1b", ...},
//    "bones": {"Torso": {"position": [0, 6.8, 0], "parts": [
//        {"shape": "capsule", "size": [3.6, 4.8, 2.2], "center": [0, 2.3, 0], "color": "shirt"},
//        {"shape": "box", "size": [1, 1, 1], "rotation": [0, 0, 45], "color": "#ffffff", "tag": "badge"}]}},
//    "helmet": {"position": [0, 0.9, 0.3], "scale": 1}, "flypack": {"position": [0, 2.6, -1.4]},
//    "themes": [{"palette": {"shirt": "#333333"}, "hide": ["badge"], "accessories": {"Head": [...]}}]}
//
// A part's colour names a palette entry or is a colour of its own.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lanebound {

struct CharacterLook {
    struct Part {
        engine::PrimitiveKind kind = engine::PrimitiveKind::Box;
        glm::vec3 size{1.0f}, center{0.0f}, rotation{0.0f};
        // A palette entry, or empty with `color` its own colour.
        std::string slot;
        engine::Color color = engine::Color::White();
        std::string tag;
    };
    struct Bone {
        std::optional<glm::vec3> position;
        std::vector<Part> parts;
    };
    struct Theme {
        std::map<std::string, engine::Color, std::less<>> palette;
        std::set<std::string, std::less<>> hide;
        std::map<std::string, std::vector<Part>, std::less<>> accessories;
    };

    // The joints of the runner figure a look may dress.
    static const std::vector<std::string>& BoneNames();

    std::map<std::string, engine::Color, std::less<>> palette;
    std::map<std::string, Bone, std::less<>> bones;
    glm::vec3 helmetPosition{0.0f, 0.9f, 0.3f};
    float helmetScale = 1.0f;
    // Where the flypack sits on the torso (its back).
    glm::vec3 flypackPosition{0.0f, 2.6f, -1.4f};
    std::vector<Theme> themes;

    // False with the reason (naming the entry) on malformed data.
    static bool Parse(const std::string& text, CharacterLook& out, std::string& error);

    // The palette with theme `theme` (1 the first of `themes`) laid over it; 0 or an unknown
    // theme is the default look.
    std::map<std::string, engine::Color, std::less<>> PaletteFor(int theme) const;
    // Every part a joint carries in that theme: its own, less the theme's hidden tags, plus the
    // theme's accessories for it.
    std::vector<Part> PartsFor(const std::string& bone, int theme) const;
    // The part's colour in that palette (white for an entry the palette lacks).
    static engine::Color ColorOf(const Part& part, const std::map<std::string, engine::Color, std::less<>>& palette);

private:
    const Theme* ThemeAt(int theme) const;
};

} // namespace lanebound
