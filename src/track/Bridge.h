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
    // The piece sorted its check points: old index order[k] now sits at k. Keeps each bridge on
    // its own check point.
    void CheckPointsSorted(const std::vector<std::size_t>& order);
    // The index of the piece's check point bridge i moves (i unless the builder said otherwise).
    std::size_t CheckPointOf(std::size_t i) const { return i < checkPointIndex.size() ? checkPointIndex[i] : i; }

    std::vector<engine::Transform*> bridges;
    TrackPiece* tp = nullptr;
    bool isSingle = false;
    std::vector<CheckPointList> checkPoints;
    // Per bridge, the index of its check point in the piece's list; empty: bridge i has check point i.
    std::vector<std::size_t> checkPointIndex;
};

} // namespace lanebound
