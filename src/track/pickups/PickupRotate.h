// Turns a pickup about its up axis with a phase that grows with z, so a line of coins turns as a
// travelling wave. Enabled while its track object is active.
#pragma once

#include "track/BaseO.h"

namespace engine {
class Transform;
}

namespace lanebound {

class PickupRotate : public BaseO {
public:
    void Setup() override;
    void OnActivate() override;
    void OnDeactivate() override;
    // Sets the target's rotation for the current game time.
    void PhasedRotate();
    // Turns while the runner is less than 50 units past the pickup (and within sight of it), then
    // stops for good.
    void TurnWhileRunnerNear();

    engine::Transform* target = nullptr;
    float speed = 180.0f;
    float rotatePhase = 0.9f;
    float z = 0.0f;
};

} // namespace lanebound
