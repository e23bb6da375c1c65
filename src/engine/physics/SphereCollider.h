// A sphere collider: centre in the object's local space; the radius grows with the largest scale axis.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    CollisionShape WorldShape() const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
