// The mode the runner is in during play (running, flypack, spring jump, ...). Exactly one is
// current at a time, held by Game, which steps the state's loop once per frame.
#pragma once

#include "player/SwipeDir.h"

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace lanebound {

class CharacterState : public engine::Component {
public:
    // The state's per-frame loop, stepped once per frame by Game. Base: waits one frame and ends.
    virtual engine::Routine Begin();
    // A fatal hit reached the state (from the run managers). Base: nothing.
    virtual void HandleCriticalHit(bool /*isShake*/) {}
    // A double tap during play. Base: nothing.
    virtual void HandleDoubleTap() {}
    // A recognised swipe during play. Base: nothing.
    virtual void HandleSwipe(SwipeDir /*swipeDir*/) {}
    // True while the state pauses the running power-ups (flypack, spring jump).
    virtual bool PauseActiveModifiers() const { return false; }
};

} // namespace lanebound
