// The sphere collider's world shape.
#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

// Keeps the radius from going negative, and builds the world sphere as a capsule whose two ends
// coincide.
void SphereCollider::SetRadius(float radius) {
    _radius = std::max(0.0f, radius);
    ShapeChanged();
}

CollisionShape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    // Absolute values let mirrored axes count by magnitude: scale (1, -3, 2) turns radius 0.5 into
    // 1.5.
    const glm::vec3 s = glm::abs(t.LossyScale());
    const glm::vec3 c = t.TransformPoint(Center());
    return CollisionShape::Capsule(c, c, _radius * std::max({s.x, s.y, s.z}));
}

} // namespace engine
