// Re-points a bridge piece's check points to the lanes its randomisers put the bridges on, so a
// revived runner restarts on a bridge.
#pragma once

#include "track/TrackCheckPoint.h"

#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Transform;
}

namespace lanebound {

class TrackPiece;

struct CheckPointList {
    std::vector<engine::Transform*> muiqaos;
    std::vector<TrackCheckPoint> checkPoints;
};

class Bridge : public engine::Component {
public:
    void Awake() override;
    // Called by the assembler once the piece's objects are switched on.
    void Reset();
    // Lane of a world x: -20, 0, 20 give 0, 1, 2.
    static int Lane(float x);

    std::vector<engine::Transform*> bridges;
    TrackPiece* tp = nullptr;
    bool isSingle = false;
    std::vector<CheckPointList> checkPoints;
};

} // namespace lanebound
