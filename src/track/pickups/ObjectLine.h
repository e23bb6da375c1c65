// A straight line of coins along the piece; a line above the roofs registers as a high line and
// stays hidden while the runner is on the ground.
#pragma once

#include "track/pickups/CoinPattern.h"

namespace lanebound {

class ObjectLine : public CoinPattern {
public:
    void Setup() override;
    void OnActivate() override;
    void OnDeactivate() override;

    float length = 100.0f;
    float spacing = 15.0f;
    float topLevelHight = 70.0f;

private:
    bool _registered = false;
};

} // namespace lanebound
