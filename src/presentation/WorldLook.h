// The world's look for the running game: the look data loaded once per world, its materials filed
// in the render system's library (so scene data naming them draws the same objects), the dressing
// of renderers by object kind, and the environment palettes applied to sky, fog and ambient light.
#pragma once

#include "presentation/LookCatalogue.h"

#include "engine/scene/World.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace lanebound {

class WorldLook : public engine::WorldService {
public:
    // Where the look data loads from.
    static constexpr const char* RESOURCE = "Looks/World";

    // Loads the look data through the world's resources (an empty look, logged, when it is missing
    // or malformed) and files its materials.
    explicit WorldLook(engine::World& world);

    // The world's look, made on first use.
    static WorldLook& Of(engine::World& world);
    // Gives the renderer the look of that kind of object: its primitive or model and its shared
    // material; with an environment >= 0 the material is that environment's own. Size and
    // placement stay as the builder set them. A kind the data does not name keeps its shape and
    // takes the material of the same name.
    static void Dress(engine::Renderer& renderer, std::string_view object, int environment = -1);

    const LookCatalogue& Catalogue() const { return _catalogue; }
    // The shared material of that name (the library's, so a renderer that names it in scene data
    // gets the same object); a name the data does not know is white.
    std::shared_ptr<engine::Material> Material(std::string_view name);
    // Sky gradient, silhouette, fog, ambient light and the main camera's background for the
    // palette of environment `from` blended towards `to` by t in [0, 1].
    void ApplyEnvironment(int from, int to, float t) const;
    // Re-files the obstacles' and pickups' materials for the player's options: obstacles outlined
    // ("<shader>.Outlined") with high contrast, the colour-blind-safe colours with that palette.
    // Cheap when nothing changed; the track's EnvironmentLook calls it every frame.
    void ApplyOptions(bool highContrast, bool colorBlind);

private:
    void File(const std::string& name, const MaterialLook& look);

    engine::World& _world;
    LookCatalogue _catalogue;
    bool _highContrast = false;
    bool _colorBlind = false;
    // Used when the world has no render system (some tests): materials are still shared.
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> _own;
};

} // namespace lanebound
