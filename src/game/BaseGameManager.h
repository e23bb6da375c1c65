// A run manager stages one kind of run (endless, race): its start, its intro, what a crash does,
// when the game-over screen comes and how the player returns to the menu. Game holds the active
// one and calls it.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Animation;
}

namespace lanebound {

class Character;
class CharacterCamera;
class Game;
class Track;

class BaseGameManager : public engine::Component {
public:
    // Takes the runner, its animation player, the chase camera, the game and the track.
    void Awake() override;
    // The manager's part of the top-menu sequence. Base: waits one frame and ends.
    virtual engine::Routine TopMenu();
    // A run with this manager is starting (before the intro). Base: nothing.
    virtual void StartNewGame() {}
    // The hand-over to the game-over screen, as a timed routine. Base: waits one frame and ends.
    virtual engine::Routine DelayGameOverScreen();
    // The manager's intro, stepped once per frame inside Game's intro sequence. Base: waits one frame.
    virtual engine::Routine Intro();
    // A fatal hit reached the manager through the current state. Base: nothing.
    virtual void HandleCriticalHit() {}
    virtual bool IsDead() const { return false; }

    // Game time since the intro began.
    float GetDuration() const;
    // Physics time since the race began.
    float GetFixedDuration() const;

    engine::Animation* characterAnimation = nullptr;
    lanebound::Character* character = nullptr;
    CharacterCamera* characterCamera = nullptr;
    Game* game = nullptr;
    Track* track = nullptr;
    float startTime = 0.0f;      // game time the intro began (written by Game)
    float fixedStartTime = 0.0f; // physics time a race began (written by the race manager)

protected:
    // Scene references win; what is left unset is looked up now (the scene may still be building).
    void TakeCollaborators();
};

} // namespace lanebound
