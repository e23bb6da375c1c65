// Swings its object between two lanes and back over `duration` seconds while the piece is alive.
#pragma once

#include "track/BaseO.h"

#include "engine/routines/Routine.h"

namespace lanebound {

class MoveRecycle : public BaseO {
public:
    void Setup() override;
    void OnActivate() override;
    void OnDeactivate() override;
    // The lane-swing x (offset from the middle lane) at time t of the cycle.
    float CurveX(float t) const;

    float duration = 1.0f;
    int begin = 0;
    int end = 2;

private:
    engine::Routine Swing();
    engine::RoutineId moving = 0;
};

} // namespace lanebound
