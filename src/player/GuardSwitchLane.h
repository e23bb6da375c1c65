// Keeps an object on the runner's lane and height at its own distance along the track (a marker
// or an effect that goes with the pursuers).
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace lanebound {

class GuardSwitchLane : public engine::Component {
public:
    // Every frame: (the character's world x, its world y, this object's own z).
    void Update() override;

    engine::Transform* character = nullptr;
};

} // namespace lanebound
