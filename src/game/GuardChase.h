// When the pursuers show in an endless run: close behind at the intro and falling back a few
// seconds into the run, closing in at a stumble and falling back when its window ends, catching
// the runner at a second stumble (the runner plays its half of the catch), dragged along by a
// train or into the water at those deaths, and gone in the menus, in races and after a revive.
#pragma once

#include "player/BasePlayer.h"

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <string>

namespace lanebound {

class Character;
class EndlessManager;
class FollowingGuard;
class Game;
class GameStats;

class GuardChase : public engine::Component {
public:
    // Takes the guard on this object (or the scene's), the game, its endless manager and the
    // runner, and subscribes to their events.
    void Start() override;
    void OnDestroy() override;
    // A caught runner revived: the pursuers go and wait far behind, hidden.
    void Update() override;

    // Seconds of running after the intro before the pursuers fall back.
    float introChaseTime = 2.5f;
    // Cross-fade of the runner into its half of a catch.
    float avatarFade = 0.2f;

private:
    void HandleIntro();
    void HandleMenu();
    void HandleStumble();
    void HandleEndStumble();
    void HandleGameOver();
    void HandleCatch(const std::string& avatarClip, float catchUpTime);
    void HideAndWaitFar();
    bool ChasesThisRun() const;
    engine::Routine IntroChase();
    engine::Routine PlayAvatarCatch(std::string clip, float delay);
    void Unsubscribe();

    FollowingGuard* _guard = nullptr;
    Game* _game = nullptr;
    EndlessManager* _manager = nullptr;
    Character* _character = nullptr;
    engine::RoutineId _introChase = 0;
    engine::WeakRef<Game> _subscribedGame;
    engine::WeakRef<EndlessManager> _subscribedManager;
    engine::WeakRef<Character> _subscribedCharacter;
    engine::EventHandle _introHandle = 0, _menuHandle = 0, _pauseHandle = 0, _gameOverHandle = 0, _stumbleHandle = 0,
                        _endStumbleHandle = 0, _catchHandle = 0;
};

} // namespace lanebound
