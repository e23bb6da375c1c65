// An upright capsule moved by Move(): it slides along solid colliders, climbs ledges up to its step
// offset and reports where it touched (below, at its sides, above). It is a solid collider itself,
// so triggers see it. Colliders on its own object and below it never block it.
#pragma once

#include "engine/physics/Collider.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Where the last Move touched something; combine with bitwise operators.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

class CharacterController : public Collider {
public:
    // Tunables (scene data may set them); centre and size go through the setters so the filed
    // capsule follows at once.
    float stepOffset = 0.3f;  // highest ledge climbed without jumping, world units
    float slopeLimit = 45.0f; // steepest ground that counts as "below", degrees
    float skinWidth = 0.08f;  // contact shell kept around the capsule

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // Full height, caps included.
    float Height() const { return _height; }
    void SetHeight(float height);

    // Moves by the world displacement, sliding along what blocks it; returns and keeps where it
    // touched. A disabled controller (or one on an inactive object) does not move.
    CollisionFlags Move(const glm::vec3& delta);
    // Whether the last Move touched ground below.
    bool IsGrounded() const { return _isGrounded; }
    CollisionFlags Flags() const { return _collisionFlags; }
    // Displacement actually made by the last Move.
    const glm::vec3& LastMotion() const { return _lastMotion; }

    CollisionShape WorldShape() const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The capsule of this controller with its centre at the given world position.
    CollisionShape CapsuleAt(const glm::vec3& worldCenter, float extraRadius) const;
    glm::vec3 WorldCenter() const;
    void GatherBlockers(const glm::vec3& from, const glm::vec3& to);
    // Moves the capsule centre by motion in sub-steps, pushing it out of blockers; limitSlopes
    // keeps pushes from walls and steep slopes level so they cannot lift it.
    glm::vec3 Sweep(glm::vec3 center, const glm::vec3& motion, bool limitSlopes, CollisionFlags& flags);

    float _radius = 0.5f;
    float _height = 2.0f;
    bool _isGrounded = false;
    CollisionFlags _collisionFlags = CollisionFlags::None;
    glm::vec3 _lastMotion{0.0f};
    std::vector<Collider*> _blockers; // scratch: solids near the current move
};

} // namespace engine
