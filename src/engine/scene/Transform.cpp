/*
 * Stores local position, rotation and scale, and derives the world matrix and rotation from them
 * on demand. Setters store a local value and mark the subtree dirty; world getters recompute,
 * pulling in the parents first. World setters convert into the parent's space and go through the
 * local setters, so marking happens in one place.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
glm::quat FromEulerDegrees(const glm::vec3& degrees) {
    // Scene data's Euler order: z first, then x, then y.
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEulerDegrees(const glm::quat& q) {
    // Inverse of FromEulerDegrees (Y * X * Z order), angles in [0, 360).
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the sine just past 1, where asin gives NaN.
    float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
    float y, z;
    if (std::abs(m[2][1]) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x within about 0.8 degrees of 90 or -90, y and z turn about the same axis, so y
        // takes both: (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // -90 becomes 270; a tiny negative can round up to 360, which the next line turns into 0.
        if (d[i] < 0.0f) d[i] += 360.0f;
        if (d[i] >= 360.0f) d[i] -= 360.0f;
    }
    return d;
}
} // namespace

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& r) {
    // Normalized so that repeated Rotate calls do not let rounding build up into scaling.
    _localRotation = glm::normalize(r);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEulerDegrees(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEulerDegrees(degrees)); }

void Transform::UpdateWorld() const {
    if (!_dirty) return;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    if (_parent) {
        _localToWorld = _parent->LocalToWorld() * local;
        _worldRotation = _parent->Rotation() * _localRotation;
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

const glm::mat4& Transform::LocalToWorld() const {
    UpdateWorld();
    return _localToWorld;
}

glm::vec3 Transform::Position() const {
    UpdateWorld();
    return glm::vec3(_localToWorld[3]);
}

glm::quat Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetPosition(const glm::vec3& p) {
    if (_parent) {
        // A parent at (10, 0, 0) with scale 2 and no rotation turns world (14, 0, 0) into local
        // (2, 0, 0).
        SetLocalPosition(glm::vec3(glm::inverse(_parent->LocalToWorld()) * glm::vec4(p, 1.0f)));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(const glm::quat& r) {
    if (_parent) {
        SetLocalRotation(glm::inverse(_parent->Rotation()) * r);
    } else {
        SetLocalRotation(r);
    }
}

glm::vec3 Transform::EulerAngles() const { return ToEulerDegrees(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEulerDegrees(degrees)); }

// Leaves rotations out, so it is only approximate under a rotated, unevenly scaled parent.
glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = _localScale;
    for (Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
    return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::Rotate(const glm::vec3& degrees) { SetLocalRotation(_localRotation * FromEulerDegrees(degrees)); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return; // would make a cycle
    glm::vec3 worldPos{};
    glm::quat worldRot{};
    glm::vec3 worldScale{};
    if (worldPositionStays) {
        // Read before the links change, while the old parent still defines them.
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    gameObject().world().NoteHierarchyChange();
    if (_parent) _parent->_children.push_back(this);
    // Tells this transform's observers even if it was dirty already, when MarkDirty alone would
    // return early.
    ForceDirty();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent of scale 2 becomes local 3; the floor avoids dividing by
        // zero.
        SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    // Last, so hooks raised by a changed active state see the final placement.
    _owner->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

// Takes the first child matching each name and never backs up: for "a/b", if the first "a" has no
// "b", a second "a" is not tried. An empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->gameObject().Name() == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

// A match deep under the first child wins over the second child itself.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : _children) {
        if (child->gameObject().Name() == name) return child;
        if (Transform* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

// An observer is not owned here, so it must be removed before it is freed.
void Transform::AddObserver(TransformObserver* observer) {
    if (std::find(_observers.begin(), _observers.end(), observer) == _observers.end())
        _observers.push_back(observer);
}

void Transform::RemoveObserver(TransformObserver* observer) { std::erase(_observers, observer); }

void Transform::ForceDirty() {
    _dirty = false;
    MarkDirty();
}

void Transform::MarkDirty() {
    if (_dirty) return; // descendants are dirty already and their observers were told
    // Set before the notices, so an observer that reads its placement gets fresh values. Notices
    // must not add or remove observers here, as the loop walks the live list.
    _dirty = true;
    for (TransformObserver* o : _observers) o->OnTransformChanged();
    for (Transform* child : _children) child->MarkDirty();
}

} // namespace engine
