// A capsule collider: centre, radius and full height (caps included) along a local axis
// (0 = x, 1 = y, 2 = z), turned and scaled with its object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    // Axis 0, 1 or 2; any other value is refused and keeps the current axis.
    bool SetDirection(int axis);

    CollisionShape WorldShape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace engine
