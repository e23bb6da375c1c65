// What the runner, its modes and the power-up states reach of the game controller: whether a run
// is on and in which mode, the state changes they ask for, and an owner for routines that must
// outlive the body's own. The game controller implements it; the runner finds it in the scene.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Variable.h"
#include "engine/scene/Component.h"

namespace lanebound {

class CharacterState;

class RunnerGameLink : public engine::Component {
public:
    // The scene's game controller, found on first use and cached (inactive objects included).
    static RunnerGameLink* Instance();

    virtual bool IsInRaceGame() const = 0;
    virtual bool IsInRunningMode() const = 0;
    virtual bool IsInFlypackMode() const = 0;
    virtual bool IsInSpringJumpMode() const = 0;
    // Game time since the last accepted player input.
    virtual float SinceLastControllerTime() const = 0;
    // Sets the character state; a state that is not none also makes its loop the current sequence.
    virtual void ChangeState(CharacterState* state) = 0;
    // Hands play back to the running state (nothing without one).
    virtual void ReturnToRunning() = 0;
    // The helmet ride is on.
    virtual bool HelmetActive() const = 0;
    // Moves the run's start time on by seconds, so the run clock stands still meanwhile.
    virtual void HoldRunClock(float seconds) = 0;
    // The per-frame work every character state's loop does: read the touches into the state, lay
    // the track up to the runner and update the meters. Base: nothing.
    virtual void HandleControls() {}
    virtual void LayTrackChunks() {}
    virtual void UpdateMeters() {}

    // True while a run is being played.
    engine::Variable<bool> IsInGame{false};
    // The menu is staged behind the title screen (raised by the game controller).
    engine::Event<> OnStageMenuSequence;
};

} // namespace lanebound
