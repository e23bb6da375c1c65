// The pursuers' part in the endless run, driven by the game's, the manager's and the runner's events.
#include "game/GuardChase.h"

#include "game/EndlessManager.h"
#include "game/Game.h"
#include "player/Character.h"
#include "player/FollowingGuard.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lanebound {

// Prefers the pursuers on this object over the shared instance, puts them away, then subscribes to
// whichever of the game, manager and runner exist. The handlers capture this, so Unsubscribe must
// run before the component goes.
void GuardChase::Start() {
    _guard = gameObject().GetComponent<FollowingGuard>();
    if (!_guard) _guard = FollowingGuard::Instance();
    _game = Game::Instance();
    _manager = EndlessManager::Instance();
    _character = Character::Instance();
    // Without pursuers nothing is subscribed, so the later clean-up finds no references and no
    // handle.
    if (!_guard) return;
    if (!_guard->IsInitialized()) _guard->Initialize();
    EndlessManager* manager = _manager;
    // With no manager the runner counts as alive.
    _guard->isRunnerDead = [manager] { return manager && manager->IsDead(); };
    _guard->ShowEnemies(false);
    _guard->Restart(false);
    _catchHandle = _guard->OnCatchPlayer.Subscribe(
        [this](const std::string& clip, float catchUpTime, float) { HandleCatch(clip, catchUpTime); });
    if (_game) {
        _introHandle = _game->OnIntroRun.Subscribe([this] { HandleIntro(); });
        _menuHandle = _game->OnStageMenuSequence.Subscribe([this] { HandleMenu(); });
        _pauseHandle = _game->OnPauseChange.Subscribe([this](bool pause) {
            if (_guard) _guard->HandleOnPauseChange(pause);
        });
        // Remembers the very object subscribed to, weakly, so that Unsubscribe skips it if it has
        // been destroyed first.
        _subscribedGame.Reset(_game);
    }
    if (_manager) {
        _gameOverHandle = _manager->OnGameOver.Subscribe([this](GameStats*) { HandleGameOver(); });
        _subscribedManager.Reset(_manager);
    }
    if (_character) {
        _stumbleHandle = _character->OnStumble.Subscribe(
            [this](BasePlayer::StumbleType, BasePlayer::StumbleHorizontalHit, BasePlayer::StumbleVerticalHit,
                   const std::string&) { HandleStumble(); });
        _endStumbleHandle = _character->OnEndStumble.Subscribe([this] { HandleEndStumble(); });
        _subscribedCharacter.Reset(_character);
    }
}

void GuardChase::OnDestroy() { Unsubscribe(); }

void GuardChase::Unsubscribe() {
    if (Game* game = _subscribedGame.Get()) {
        game->OnIntroRun.Unsubscribe(&_introHandle);
        game->OnStageMenuSequence.Unsubscribe(&_menuHandle);
        game->OnPauseChange.Unsubscribe(&_pauseHandle);
    }
    if (EndlessManager* manager = _subscribedManager.Get()) manager->OnGameOver.Unsubscribe(&_gameOverHandle);
    if (Character* character = _subscribedCharacter.Get()) {
        character->OnStumble.Unsubscribe(&_stumbleHandle);
        character->OnEndStumble.Unsubscribe(&_endStumbleHandle);
    }
    if (_guard && _catchHandle) _guard->OnCatchPlayer.Unsubscribe(&_catchHandle);
    // Emptied so that a second call finds no game, manager or runner to unsubscribe from.
    _subscribedGame.Reset();
    _subscribedManager.Reset();
    _subscribedCharacter.Reset();
}

// True only for a run led by the endless manager outside race games. The comparison also holds
// when both managers are null, so handlers test _manager before using it.
bool GuardChase::ChasesThisRun() const {
    return _guard && _game && _game->GameManager() == _manager && !_game->IsInRaceGame();
}

void GuardChase::Update() {
    // Caught pursuers while the game is in running mode mean that the run goes on after a catch,
    // so they are put away.
    if (_guard && _guard->caught && _game && _game->IsInRunningMode()) HideAndWaitFar();
}

void GuardChase::HideAndWaitFar() {
    if (!_guard) return;
    // The intro routine goes first: left running, it would call ResetCatchUp later on pursuers
    // that have already been put away.
    if (_introChase) StopRoutine(_introChase);
    _introChase = 0;
    _guard->ShowEnemies(false);
    _guard->ResetModelRootPosition();
    _guard->Restart(false);
    if (_guard->proximityLoop) _guard->proximityLoop->Stop();
}

// The intro: the pursuers start close, seen as the run begins.
void GuardChase::HandleIntro() {
    // Done before the test, so a run without a chase also starts with the pursuers hidden and no
    // old intro routine pending.
    HideAndWaitFar();
    if (!ChasesThisRun()) return;
    _guard->ResetModelRootPosition();
    _guard->Restart(true);
    _guard->ShowEnemies(true);
    _guard->PlayIntro();
    _introChase = StartRoutine(IntroChase());
}

engine::Routine GuardChase::IntroChase() {
    while (_game && !_game->IsInRunningMode()) co_yield engine::Routine::NextFrame;
    // Counted from the first frame in running mode, not from the intro's start: with a time of 2,
    // a 3-second intro keeps them close for about 5 seconds.
    co_await engine::WaitForSeconds(introChaseTime);
    // Cleared once the wait is over, so no handler tries to stop a routine that is finishing by
    // itself.
    _introChase = 0;
    // A stumble meanwhile keeps them close until its window ends.
    if (_guard && _character && !_character->IsStumbling()) _guard->ResetCatchUp();
}

void GuardChase::HandleMenu() { HideAndWaitFar(); }

// The first stumble brings them in; a second one is the catch, staged at the game over.
void GuardChase::HandleStumble() {
    // Stumbles outside running mode or after death are ignored; the latter belong to
    // HandleGameOver.
    if (!ChasesThisRun() || !_game->IsInRunningMode() || (_manager && _manager->IsDead())) return;
    if (_introChase) StopRoutine(_introChase);
    _introChase = 0;
    _guard->CatchUp();
}

void GuardChase::HandleEndStumble() {
    // After a death or a catch the pursuers must stay where the ending needs them, so the end of
    // the stumble window no longer sends them back.
    if (!ChasesThisRun() || (_manager && _manager->IsDead()) || _guard->caught) return;
    _guard->ResetCatchUp();
}

void GuardChase::HandleGameOver() {
    if (!ChasesThisRun() || !_guard->isShowing || !_manager) return;
    if (_introChase) StopRoutine(_introChase);
    _introChase = 0;
    // The manager's hit type picks the ending. Other hits leave the pursuers as they are, though
    // the intro routine has been stopped by then.
    switch (_manager->hitType) {
    case BasePlayer::CriticalHitType::DoubleStumble: _guard->CatchPlayer(false); break;
    case BasePlayer::CriticalHitType::MovingTrain: _guard->HitByTrainSequence(); break;
    case BasePlayer::CriticalHitType::FallIntoWater: _guard->FallIntoWater(); break;
    default: break;
    }
}

void GuardChase::HandleCatch(const std::string& avatarClip, float catchUpTime) {
    // The routine takes the clip name by value because it outlives this call, and the reference
    // may be gone when the wait ends.
    StartRoutine(PlayAvatarCatch(avatarClip, catchUpTime));
}

// The runner's half of the catch once the pursuers have reached it.
engine::Routine GuardChase::PlayAvatarCatch(std::string clip, float delay) {
    co_await engine::WaitForSeconds(delay);
    // Looked up after the wait, so the runner's model at that moment is used. A missing model,
    // animation or clip just skips the cross-fade.
    engine::Transform* model = _character ? _character->characterRoot : nullptr;
    engine::Animation* animation = model ? model->gameObject().GetComponent<engine::Animation>() : nullptr;
    if (animation && animation->HasClip(clip)) animation->CrossFade(clip, avatarFade);
}

} // namespace lanebound
