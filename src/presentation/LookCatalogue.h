// The world's look as data ("Looks/World"): named flat-colour materials, what each kind of track
// object is drawn as (a primitive or a model, and its material) and the palette of every environment.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanebound {

struct MaterialLook {
    engine::Color color = engine::Color::White();
    std::string shader = "Standard";
    // An obstacle's material: outlined when the player asks for high contrast.
    bool obstacle = false;
    // The colour of the colour-blind-safe palette, where it differs.
    std::optional<engine::Color> colorBlind;
    // The render queue, where it is not the opaque world's (or the transparent one's, for a colour
    // with alpha): ground that the world stands on is drawn after it, so what covers it is not shaded twice.
    std::optional<int> queue;
};

// How one kind of object is drawn; its size and placement stay the builder's.
struct ObjectLook {
    engine::PrimitiveKind kind = engine::PrimitiveKind::Box;
    std::string model;
    std::string material;
};

struct EnvironmentPalette {
    std::string name;
    engine::Color skyTop = engine::Color::White();
    engine::Color skyBottom = engine::Color::Grey();
    float skyOffset = 0.0f;
    engine::Color silhouette = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    engine::Color fogColor = engine::Color::Grey();
    float fogStart = 0.0f;
    float fogEnd = 1000.0f;
    engine::Color ambient = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    // Materials only this environment has, filed as "<name>.<environment number>".
    std::map<std::string, MaterialLook, std::less<>> materials;
};

class LookCatalogue {
public:
    // Reads the look data; false with the reason (naming the entry) on malformed data, leaving out unchanged.
    static bool Parse(const std::string& text, LookCatalogue& out, std::string& error);
    // The name an environment's own material is filed under ("Land" in environment 2: "Land.2").
    static std::string EnvironmentMaterialName(std::string_view material, int environment);

    // nullptr when the data does not name it.
    const MaterialLook* Material(std::string_view name) const;
    const ObjectLook* Object(std::string_view name) const;
    // The palette of environment n, clamped into the known ones; nullptr when there are none.
    const EnvironmentPalette* Environment(int n) const;
    int EnvironmentCount() const { return static_cast<int>(_environments.size()); }
    const std::map<std::string, MaterialLook, std::less<>>& Materials() const { return _materials; }

private:
    std::map<std::string, MaterialLook, std::less<>> _materials;
    std::map<std::string, ObjectLook, std::less<>> _objects;
    std::vector<EnvironmentPalette> _environments;
};

} // namespace lanebound
