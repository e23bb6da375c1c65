// The lane and height follower.
#include "player/GuardSwitchLane.h"

#include "engine/scene/Transform.h"

namespace lanebound {

void GuardSwitchLane::Update() {
    if (!character) return;
    const glm::vec3 followed = character->Position();
    transform().SetPosition({followed.x, followed.y, transform().Position().z});
}

} // namespace lanebound
