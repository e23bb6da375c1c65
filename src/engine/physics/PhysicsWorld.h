// The physics service of a world: files every live collider in a spatial grid, re-files only the
// ones whose transforms moved, keeps the trigger contacts and delivers OnTriggerEnter / Stay / Exit
// once per frame in the Physics phase, and answers ray casts and overlap queries.
//
// Contacts. A pair of colliders is in contact while their shapes overlap, at least one of them is a
// trigger, they belong to different bodies (a body is the object of a character controller with
// everything below it, or else a collider's own object) and their layers collide. Each step:
//   1. colliders that moved, changed or were switched on or off are re-filed and re-tested against
//      what lies near them (pairs of colliders that did not move cannot change and are not tested);
//   2. Exit is delivered for contacts that ended (overlap over, collider disabled or its object
//      deactivated, layers no longer colliding), then Enter for new ones, then Stay for those that
//      began in an earlier step, each group ordered by the colliders' creation ids;
//   3. each callback goes to every component of both objects (the other collider as argument),
//      disabled components included.
// A destroyed collider's contacts end without any callback: it is never handed out as "other".
#pragma once

#include "engine/app/FramePhase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/scene/World.h"

#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

namespace engine {

class Engine;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld : public WorldService, public FrameListener {
public:
    static constexpr float DEFAULT_CELL_SIZE = 32.0f;

    // With an engine, steps in its Physics phase; without one, the owner calls Step().
    explicit PhysicsWorld(Engine* engine = nullptr, float cellSize = DEFAULT_CELL_SIZE);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void OnFramePhase(FramePhase phase) override;
    // One physics step: re-file what moved, update contacts, deliver the contact callbacks.
    void Step();
    // Brings the filed shapes up to date with the transforms (queries do this themselves).
    void SyncTransforms();

    // The nearest collider the ray (any non-zero direction) meets within maxDistance on the mask's
    // layers; triggers only when queryTriggers. Colliders the ray starts inside are not hit.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = INFINITY,
                                      LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
                                      bool queryTriggers = false);
    // Every collider the ray meets, nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = INFINITY,
                                       LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
                                       bool queryTriggers = false);
    // Live colliders overlapping a sphere or an oriented box, in creation order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         LayerMask layerMask = LayerMask::Everything(), bool queryTriggers = true);
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                      LayerMask layerMask = LayerMask::Everything(), bool queryTriggers = true);

    // The layer collision matrix: ignored pairs neither block controllers nor make contacts.
    // Layers outside 0..31 always collide.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Counters for tests and benchmarks.
    std::size_t ColliderCount() const { return _colliders.size(); }
    std::size_t ContactCount() const { return _contacts.size(); }
    // Narrow-phase pair tests made by the last step.
    int LastStepPairTests() const { return _lastPairTests; }

private:
    friend class Collider;
    friend class CharacterController;

    struct Contact {
        Collider* a; // lower creation id
        Collider* b;
        std::uint64_t seenStep;
        std::uint64_t beganStep;
    };
    enum class ContactEvent { Enter, Stay, Exit };
    struct PendingEvent {
        std::uint64_t key;
        Collider* a;
        Collider* b;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void QueueRefile(Collider& collider);
    void QueueContacts(Collider& collider);
    void Unfile(Collider& collider);
    void Refile(Collider& collider);
    bool CanTouch(const Collider& a, const Collider& b) const;
    void EvaluateContacts(Collider& collider);
    // Ends every contact of the collider, reporting Exit or silently.
    void EndContacts(Collider& collider, bool report);
    void EndContact(std::map<std::uint64_t, Contact>::iterator it, bool report);
    void Deliver(const std::vector<PendingEvent>& events, ContactEvent kind);
    static bool Queryable(const Collider& collider, LayerMask layerMask, bool queryTriggers);
    // Walks the ray's cells, calling onHit(RaycastHit) for each queryable collider it meets (in no
    // particular order); false for a zero direction or a negative distance.
    template <typename OnHit, typename KeepGoing>
    bool CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layerMask,
                 bool queryTriggers, OnHit&& onHit, KeepGoing&& keepGoing);
    std::vector<Collider*> Overlapping(const CollisionShape& shape, LayerMask layerMask, bool queryTriggers);
    static void Notify(Collider& self, Collider& other, ContactEvent kind);

    // Calls visit(Collider&) once for every live collider whose filed box meets the bounds.
    template <typename Visit>
    void ForEachNear(const Bounds& bounds, Visit&& visit) {
        const std::uint64_t stamp = ++_queryStamp;
        _grid.Query(bounds, [&](Collider* c) {
            if (c->_queryStamp == stamp) return;
            c->_queryStamp = stamp;
            if (c->IsLive() && c->_bounds.Intersects(bounds)) visit(*c);
        });
    }

    Engine* _engine;
    SpatialGrid _grid;
    std::unordered_set<Collider*> _colliders;
    std::vector<Collider*> _refileQueue;
    std::vector<Collider*> _contactQueue;
    std::map<std::uint64_t, Contact> _contacts; // key: ids of both colliders, lower id first
    std::vector<PendingEvent> _exits;
    std::vector<PendingEvent> _enters, _stays; // kept from step to step, so a step allocates nothing
    std::array<std::uint32_t, 32> _ignoredLayers{};
    std::uint64_t _step = 0;
    std::uint64_t _queryStamp = 0;
    int _pairTests = 0;
    int _lastPairTests = 0;
};

} // namespace engine
