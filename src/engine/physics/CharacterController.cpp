// The controller's move: lift by the step offset, slide sideways, settle down (the lift is given
// back, so walking off an edge only falls by the move's own vertical part).
#include "engine/physics/CharacterController.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float MIN_MOTION = 1e-6f;
constexpr float MIN_PUSH = 1e-5f;
constexpr int RESOLVE_PASSES = 4;
constexpr int MAX_SUBSTEPS = 128;
// Boxes clear of each other by more than this cannot push, whatever the rounding of the exact test.
constexpr float CLEAR_MARGIN = 0.05f;

bool Clear(const Bounds& a, const Bounds& b) {
    const glm::vec3 gap = glm::abs(a.center - b.center) - (a.Extents() + b.Extents());
    return gap.x > CLEAR_MARGIN || gap.y > CLEAR_MARGIN || gap.z > CLEAR_MARGIN;
}
} // namespace

void CharacterController::SetRadius(float radius) {
    _radius = std::max(0.0f, radius);
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    _height = std::max(0.0f, height);
    ShapeChanged();
}

glm::vec3 CharacterController::WorldCenter() const { return transform().TransformPoint(Center()); }

CollisionShape CharacterController::CapsuleAt(const glm::vec3& worldCenter, float extraRadius) const {
    const glm::vec3 scale = glm::abs(transform().LossyScale());
    const float radius = _radius * std::max(scale.x, scale.z);
    const float half = std::max(0.0f, _height * scale.y * 0.5f - radius);
    const glm::vec3 up(0.0f, half, 0.0f);
    return CollisionShape::Capsule(worldCenter - up, worldCenter + up, radius + extraRadius);
}

CollisionShape CharacterController::WorldShape() const { return CapsuleAt(WorldCenter(), 0.0f); }

void CharacterController::OnEnable() {
    Collider::OnEnable();
    // Colliders below this object now belong to its body: let them re-file.
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
        if (c != this) c->MarkMoved();
    }
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    _isGrounded = false;
    _collisionFlags = CollisionFlags::None;
}

void CharacterController::GatherBlockers(const glm::vec3& from, const glm::vec3& to) {
    _blockers.clear();
    Bounds area = CapsuleAt(from, skinWidth).Aabb();
    Bounds end = CapsuleAt(to, skinWidth).Aabb();
    area.Encapsulate(end.Min());
    area.Encapsulate(end.Max());
    area.size += glm::vec3(2.0f * (stepOffset + skinWidth));
    const int layer = gameObject().Layer();
    _physics->ForEachNear(area, [&](Collider& c) {
        if (&c == this || c._isTrigger) return;
        if (_physics->GetIgnoreLayerCollision(layer, c.gameObject().Layer())) return;
        if (c.transform().IsChildOf(transform())) return;
        _blockers.push_back(&c);
    });
    // Filing order varies with history; resolve in creation order so a move is reproducible.
    std::sort(_blockers.begin(), _blockers.end(), [](Collider* l, Collider* r) { return l->Id() < r->Id(); });
}

CollisionFlags CharacterController::Move(const glm::vec3& delta) {
    if (!IsLive()) return CollisionFlags::None;
    if (!_physics) {
        transform().SetPosition(transform().Position() + delta);
        _lastMotion = delta;
        return CollisionFlags::None;
    }
    _physics->SyncTransforms();
    const glm::vec3 start = WorldCenter();
    const glm::vec3 horizontal(delta.x, 0.0f, delta.z);
    const bool stepping = stepOffset > 0.0f && glm::length(horizontal) > MIN_MOTION;
    const float lift = stepping ? stepOffset : 0.0f;
    const float rise = lift + std::max(delta.y, 0.0f);
    GatherBlockers(start, start + delta);

    CollisionFlags flags = CollisionFlags::None;
    glm::vec3 c = start;
    if (rise > 0.0f) c = Sweep(c, {0.0f, rise, 0.0f}, false, flags);
    // Only the part of the rise that came from the step offset is given back below.
    const float given = std::clamp(c.y - start.y - std::max(delta.y, 0.0f), 0.0f, lift);
    c = Sweep(c, horizontal, true, flags);
    const float fall = given + std::max(-delta.y, 0.0f);
    if (fall > 0.0f) c = Sweep(c, {0.0f, -fall, 0.0f}, true, flags);

    _lastMotion = c - start;
    transform().SetPosition(transform().Position() + _lastMotion);
    _collisionFlags = flags;
    _isGrounded = HasFlag(flags, CollisionFlags::Below);
    _blockers.clear();
    return flags;
}

glm::vec3 CharacterController::Sweep(glm::vec3 center, const glm::vec3& motion, bool limitSlopes,
                                     CollisionFlags& flags) {
    const float length = glm::length(motion);
    if (length <= MIN_MOTION) return center;
    // Sub-steps no longer than half the radius keep the capsule from passing through thin walls.
    const float maxStep = std::max(CapsuleAt(center, 0.0f).radius * 0.5f, 0.01f);
    const int steps = std::clamp(static_cast<int>(std::ceil(length / maxStep)), 1, MAX_SUBSTEPS);
    const glm::vec3 step = motion / static_cast<float>(steps);
    const glm::vec3 direction = motion / length;
    const float walkable = std::cos(glm::radians(slopeLimit));
    for (int i = 0; i < steps; ++i) {
        center += step;
        for (int pass = 0; pass < RESOLVE_PASSES; ++pass) {
            bool pushed = false;
            CollisionShape capsule = CapsuleAt(center, skinWidth);
            Bounds reach = capsule.Aabb();
            for (Collider* blocker : _blockers) {
                // Most blockers gathered for the move lie clear of the capsule at this step.
                if (Clear(blocker->_bounds, reach)) continue;
                const auto hit = blocker->_shape.PenetrationOf(capsule);
                if (!hit || hit->depth < MIN_PUSH) continue;
                glm::vec3 push = hit->normal * hit->depth;
                // Walls, steep slopes and ledge corners push sideways only, so the capsule can
                // neither climb them nor perch on them.
                if (limitSlopes && hit->normal.y >= 0.0f && hit->normal.y < walkable) {
                    const glm::vec3 level(hit->normal.x, 0.0f, hit->normal.z);
                    const float levelLength = glm::length(level);
                    if (levelLength > 1e-3f) push = level / levelLength * (hit->depth / levelLength);
                }
                center += push;
                capsule = CapsuleAt(center, skinWidth);
                reach = capsule.Aabb();
                pushed = true;
                // Only surfaces the capsule moved into count as touched.
                if (glm::dot(direction, hit->normal) >= 0.0f) continue;
                if (hit->normal.y >= walkable) {
                    flags = flags | CollisionFlags::Below;
                } else if (hit->normal.y <= -walkable) {
                    flags = flags | CollisionFlags::Above;
                } else {
                    flags = flags | CollisionFlags::Sides;
                }
            }
            if (!pushed) break;
        }
    }
    return center;
}

} // namespace engine
