// Base of the timed power-ups that ride along with the runner (helmet, magnet, doublers): a
// component whose life is a sequence stepped once per frame by the attachment collection.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace lanebound {

class CharacterAttachment : public engine::Component {
public:
    // None: run normally; Stop: end at the next step with the normal end; StopImmediately: end at once.
    enum class StopFlag { None = 0, Stop = 1, StopImmediately = 2 };

    // The power-up's life, stepped once per frame. Base: waits one frame and ends.
    virtual engine::Routine Begin();
    virtual void Pause() { _isPause = true; }
    // Picked up again while running. Base: nothing.
    virtual void Reset() {}
    virtual void Continue() { _isPause = false; }
    virtual bool ShouldPauseInFlypack() const { return false; }

    bool isPause() const { return _isPause; }
    engine::Routine& Current() { return current; }
    StopFlag Stop() const { return stop; }

    engine::Routine current;
    StopFlag stop = StopFlag::None;

protected:
    bool _isPause = false;
};

} // namespace lanebound
