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
    // The physics layer number of a vocabulary layer name ("Default", "HitBounceOnly", ...); -1 if unknown.
    static int LayerByName(std::string_view name);
    // Minimum z of the object's collider bounds, or its position z without a collider.
    static float FrontZ(const engine::GameObject& object);
};

} // namespace lanebound
