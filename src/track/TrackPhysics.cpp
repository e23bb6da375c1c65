#include "track/TrackPhysics.h"

#include "engine/scene/GameObject.h"

namespace lanebound {

int TrackPhysics::LayerByName(std::string_view name) {
    if (name == "Default") return 0;
    if (name == "HitBounceOnly") return 8;
    if (name == "KeepOnHelmet") return 9;
    if (name == "Character") return 10;
    if (name == "3DGUI") return 11;
    if (name == "TrackPriority") return PRIORITY_LAYER;
    return -1;
}

float TrackPhysics::FrontZ(const engine::GameObject& object) { return object.transform().Position().z; }

} // namespace lanebound
