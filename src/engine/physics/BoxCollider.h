// A box collider: centre and full size in the object's local space, turned and scaled with it.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size);

    CollisionShape WorldShape() const override;

private:
    glm::vec3 _size{1.0f};
};

} // namespace engine
