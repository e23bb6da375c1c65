// A place on a piece where a revived or returning runner restarts: a lane and a z from the piece start.
#pragma once

namespace lanebound {

struct TrackCheckPoint {
    int TrackNumber = 1;
    float Z = 0.0f;
};

} // namespace lanebound
