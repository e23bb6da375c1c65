// The revive sequence, step by step:
//   1  manual: the revive effect shows           5  water: the runner goes to the piece's revive spot
//   2  the revive jingle (a music dip)               and the running state resumes with a countdown;
//   3  the particle wait, frame by frame             automatic: the runner snaps to its lane
//   4  obstacles ahead are removed               6  OnRevive
//                                                7  the endless manager resumes the run
//                                                8  OnSwitchToRunning, one frame
//                                                9  manual: a 15-unit jump; automatic: standing
#include "game/Revive.h"

#include "game/EndlessManager.h"
#include "game/Game.h"
#include "game/GameSounds.h"
#include "game/Running.h"
#include "player/Character.h"
#include "track/Track.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"

namespace lanebound {

Revive* Revive::Instance() {
    static engine::InstanceCache<Revive> cache;
    return cache.Get();
}

void Revive::Awake() {
    if (!character) character = Character::Instance();
    if (!track) track = Track::Instance();
}

// Dead is not enough: once the offer was declined or lapsed the run is over, even if a video
// reward arrives late.
bool Revive::CanRevive() const {
    const EndlessManager* manager = EndlessManager::Instance();
    return manager && manager->IsDead() && manager->canRevive;
}

void Revive::SendRevive() { StartRoutine(ReviveNow(false)); }

void Revive::SendSkipRevive() {
    if (EndlessManager* manager = EndlessManager::Instance()) StartRoutine(manager->SkipRevive());
}

engine::Routine Revive::ReviveNow(bool autoRevive) {
    if (!character) character = Character::Instance();
    if (!track) track = Track::Instance();
    Game* game = Game::Instance();
    if (!autoRevive && reviveParticle) {
        reviveParticle->gameObject().SetActive(true);
        reviveParticle->Play();
    }
    GameSounds::Current().Loop(LoopType::revive, false);
    timeLeft = WaitForParticlesDelay;
    while (timeLeft > 0.0f) {
        co_yield engine::Routine::NextFrame;
        timeLeft -= engine::Time::DeltaTime();
    }
    if (track && character) {
        const float speed = game ? game->NormalizedGameSpeed() : 1.0f;
        track->LayEmptyPieces(character->z, RemoveObstaclesDistance * speed);
    }
    if (game && game->HitType() == BasePlayer::CriticalHitType::FallIntoWater) {
        if (character) character->MoveCharacterToRevivePosition();
        if (game->Running()) game->Running()->transitionFromRevive = true;
    } else if (autoRevive && character) {
        character->SetCharacterToEndX();
    }
    OnRevive.Invoke();
    if (EndlessManager* manager = EndlessManager::Instance()) manager->ReviveNow(autoRevive);
    OnSwitchToRunning.Invoke();
    co_yield engine::Routine::NextFrame;
    if (!character) co_return;
    character->isFalling = false;
    if (autoRevive) {
        character->isJumping = false;
        character->verticalSpeed = 0.0f;
        co_return;
    }
    character->isJumping = true;
    character->verticalSpeed = character->CalculateJumpVerticalSpeed(REVIVE_JUMP_HEIGHT);
    if (reviveParticle) reviveParticle->gameObject().SetActive(false);
}

} // namespace lanebound
