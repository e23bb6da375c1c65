// Collider filing: registration on first enable, move notices, switch on and off.
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
std::uint32_t NextColliderId() {
    static std::uint32_t next = 0;
    return ++next;
}
} // namespace

Collider::Collider() : _id(NextColliderId()) {}

Collider::~Collider() {
    if (_physics) _physics->Unregister(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() { MarkMoved(); }

void Collider::OnEnable() {
    if (!_registered) {
        _physics = world().FindService<PhysicsWorld>();
        if (_physics) _physics->Register(*this);
    }
    _live = true;
    MarkMoved();
}

void Collider::OnDisable() {
    _live = false;
    if (!_physics) return;
    _physics->Unfile(*this);
    // A destroyed collider's contacts end silently when it is freed; a disabled one reports Exit.
    if (!IsDestroyed()) _physics->QueueContacts(*this);
}

void Collider::OnTransformChanged() { MarkMoved(); }

void Collider::MarkMoved() {
    if (!_physics || !_live || IsDestroyed()) return;
    _physics->QueueRefile(*this);
    _physics->QueueContacts(*this);
}

} // namespace engine
