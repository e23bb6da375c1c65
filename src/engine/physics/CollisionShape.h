// A collider's shape placed in the world: an oriented box or a capsule (a sphere is a capsule whose
// segment has no length). Holds the overlap, push-out and ray tests the physics world runs.
#pragma once

#include "engine/render/Bounds.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace engine {

// How far and along which unit direction a capsule must move to stop overlapping a shape.
struct ShapePenetration {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
};

struct CollisionShape {
    enum class Type { Box, Capsule };

    Type type = Type::Box;
    // Box: centre, orientation and half extents.
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};
    // Capsule: the segment between the two cap centres, and the radius.
    glm::vec3 p0{0.0f};
    glm::vec3 p1{0.0f};
    float radius = 0.5f;

    static CollisionShape Box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents);
    static CollisionShape Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius);

    // The world axis-aligned box around the shape.
    Bounds Aabb() const;
    // True when the two shapes share any volume (touching counts as not overlapping).
    bool Overlaps(const CollisionShape& other) const;
    // True when the point lies inside the shape.
    bool Contains(const glm::vec3& point) const;
    // The push that moves the capsule out of this shape; empty when they do not overlap.
    std::optional<ShapePenetration> PenetrationOf(const CollisionShape& capsule) const;
    // Distance along the unit direction to the first surface point within maxDistance, with the
    // surface normal there. A ray that starts inside the shape does not hit it.
    std::optional<float> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                 glm::vec3& normal) const;
};

} // namespace engine
