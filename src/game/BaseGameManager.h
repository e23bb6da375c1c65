// A run manager stages one kind of run (endless, race): its start, its intro, its death and how
// the player returns to the menu. Game holds the active one and calls it.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace lanebound {

class BaseGameManager : public engine::Component {
public:
    // The manager's part of the top-menu sequence. Base: waits one frame and ends.
    virtual engine::Routine TopMenu();
    // A run with this manager is starting (before the intro). Base: nothing.
    virtual void StartNewGame() {}
    // Base: waits one frame and ends.
    virtual engine::Routine DelayGameOverScreen();
    // The manager's intro, stepped once per frame inside Game's intro sequence. Base: waits one frame and ends.
    virtual engine::Routine Intro();
    // A fatal hit reached the manager through the current state. Base: nothing.
    virtual void HandleCriticalHit() {}
    virtual bool IsDead() const { return false; }

    // Game time since the intro began.
    float GetDuration() const;

    float startTime = 0.0f;      // game time the intro began (written by Game)
    float fixedStartTime = 0.0f; // physics time a race began
};

} // namespace lanebound
