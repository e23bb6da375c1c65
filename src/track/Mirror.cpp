/*
 * Flips the children gathered at set-up by one shared sign, so their arrangement stays intact.
 */
#include "track/Mirror.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

namespace lanebound {

void Mirror::Setup() {
    BaseO::Setup();
    children = transform().Children();
}

void Mirror::OnActivate() {
    const float s = engine::Random::Shared().Range(0, 2) == 0 ? -1.0f : 1.0f;
    for (engine::Transform* child : children) {
        glm::vec3 p = child->LocalPosition();
        // Two draws of -1 take x = 5 to -5 and back.
        p.x *= s;
        child->SetLocalPosition(p);
    }
}

} // namespace lanebound
