// Coins along the arc of a normal jump at the current level speed; re-spread over the whole arc
// whenever the runner's speed changes.
#pragma once

#include "track/pickups/CoinPattern.h"

namespace lanebound {

class ObjectJumpCurve : public CoinPattern {
public:
    void OnActivate() override;
    void OnDeactivate() override;
    // Places coin i at ratio i / (n - 1) of the arc at the given speed.
    void PositionCoins(float speed);
    // The arc point at ratio r for forward speed v.
    glm::vec3 ArcPoint(float r, float v) const;

    float curveOffset = 0.0f;
    float coinSpacing = 15.0f;
    float beginRatio = 0.0f;
    float endRatio = 1.0f;
    int activation = 0;
    int previewSteps = 10;

private:
    engine::EventHandle _speedHandle = 0;
};

} // namespace lanebound
