// The capsule collider's world shape.
#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::max(0.0f, radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::max(0.0f, height);
    ShapeChanged();
}

bool CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) return false;
    _direction = axis;
    ShapeChanged();
    return true;
}

// Builds the capsule as a segment between its cap centres plus a radius, in world space.
CollisionShape CapsuleCollider::WorldShape() const {
    const Transform& t = transform();
    const glm::vec3 s = glm::abs(t.LossyScale());
    const auto along = static_cast<glm::length_t>(_direction);
    float across = 0.0f;
    for (glm::length_t i = 0; i < 3; ++i) {
        // The larger of the two cross scales sets the radius, since a capsule stays round.
        if (i != along) across = std::max(across, s[i]);
    }
    const float radius = _radius * across;
    // Height 2 and radius 0.5 unscaled give 0.5. With a cross scale of 3 the radius is 1.5, the
    // result clamps to 0 and the shape is a sphere.
    const float half = std::max(0.0f, _height * s[along] * 0.5f - radius);
    glm::vec3 axis(0.0f);
    axis[along] = 1.0f;
    const glm::vec3 c = t.TransformPoint(Center());
    const glm::vec3 offset = t.Rotation() * axis * half;
    return CollisionShape::Capsule(c - offset, c + offset, radius);
}

} // namespace engine
