// The few physics facts the track needs: the layer whose objects wake first and are never hidden,
// the layer numbers of the contact vocabulary, and where an obstacle's front lies along z.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace lanebound {

class TrackPhysics {
public:
    // Objects on this layer are switched on first and never hidden or knocked away.
    static constexpr int PRIORITY_LAYER = 16;
    static constexpr const char* PRIORITY_LAYER_NAME = "Structure";
    // The physics layer of a vocabulary name ("Default", "HitBounceOnly", "Obstacle", "Structure", ...);
    // names the track's own layers on first use when the project has not; -1 if unknown.
    static int LayerByName(std::string_view name);
    // Minimum z of the object's collider bounds, or its position z without a collider.
    static float FrontZ(const engine::GameObject& object);
};

} // namespace lanebound
