// The box collider's world shape.
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    // A negative size is mirrored to positive.
    _size = glm::abs(size);
    ShapeChanged();
}

CollisionShape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    // The shape takes half extents: size 2 at scale -3 gives 3, the sign dropped.
    return CollisionShape::Box(t.TransformPoint(Center()), t.Rotation(), _size * 0.5f * glm::abs(t.LossyScale()));
}

} // namespace engine
