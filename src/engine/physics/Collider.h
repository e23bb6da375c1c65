// Base of every collider: a shape placed by its object's transform, solid or a trigger. Colliders
// file themselves with the world's PhysicsWorld while enabled, and learn about moves through the
// transform's observer notices, so a collider that does not move costs nothing per frame.
#pragma once

#include "engine/physics/CollisionShape.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class PhysicsWorld;

class Collider : public Component, private TransformObserver {
public:
    Collider();
    ~Collider() override;

    // A trigger reports contacts but never blocks a character controller.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Centre of the shape in the object's local space.
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    // The shape where the transform places it now (world position, rotation and lossy scale).
    virtual CollisionShape WorldShape() const = 0;
    // The world axis-aligned box around the shape, as placed now.
    Bounds WorldBounds() const { return WorldShape().Aabb(); }
    // Creation order; contacts are delivered in this order.
    std::uint32_t Id() const { return _id; }
    // Whether the collider takes part in contacts and queries (enabled, active, not destroyed).
    bool IsLive() const { return _live && !IsDestroyed(); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Call after a change of size or placement the transform does not know about.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class CharacterController;

    void OnTransformChanged() override;
    void MarkMoved();

    std::uint32_t _id;
    glm::vec3 _center{0.0f};
    bool _isTrigger = false;

    // Bookkeeping of the physics world.
    PhysicsWorld* _physics = nullptr;
    bool _registered = false;
    bool _live = false;
    bool _needsRefile = false;   // waiting in the world's refile queue
    bool _needsContacts = false; // waiting in the world's contact queue
    CollisionShape _shape;       // as of the last refile
    Bounds _bounds;
    GridCells _cells;
    GameObject* _body = nullptr; // colliders of one body never touch each other
    mutable std::uint64_t _queryStamp = 0;
    std::vector<std::uint64_t> _contactKeys;
};

} // namespace engine
