// The endless run from intro to game over. The fall and the dying sequence run as Game's current
// sequence (one step per frame, waits compared with game time); the stumble death, the delayed
// game-over, the skip and the tutorial return run as this component's timed routines.
#include "game/EndlessManager.h"

#include "game/Game.h"
#include "game/GameSounds.h"
#include "game/GameScreens.h"
#include "game/GameStats.h"
#include "game/Revive.h"
#include "game/Running.h"
#include "game/SaveMeManager.h"
#include "missions/TasksManager.h"
#include "platform/ZorvelSdk.h"
#include "player/Character.h"
#include "player/CharacterCamera.h"
#include "player/CharacterModel.h"
#include "player/Speed.h"
#include "powerups/CharacterAttachmentCollection.h"
#include "powerups/Flypack.h"
#include "powerups/Helmet.h"
#include "profile/GameDataInfo.h"
#include "profile/RewardManager.h"
#include "profile/Saturating.h"
#include "track/MovingTrain.h"
#include "track/Track.h"
#include "track/pickups/LineManager.h"
#include "track/pickups/PickupParticles.h"
#include "track/pickups/SpawnUpgradeManager.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"

#include <algorithm>
#include <cmath>

namespace lanebound {

namespace {
constexpr float STUMBLE_DEATH_DELAY = 0.2f;
constexpr float FIRST_POPUP_WAIT = 0.5f;
constexpr float POPUP_LEAD = 0.5f;      // the offer comes this long before the death pose ends
constexpr float WATER_FALL_WAIT = 0.5f;
constexpr float MENU_RETURN_WAIT = 0.5f;
constexpr float SKIP_MENU_WAIT = 0.1f;
constexpr float INTERSTITIAL_MIN_RUN_TIME = 1.0f;
constexpr int GAME_OVER_FRAMES = 3;
constexpr float PAN_SPEED = 1.2f;
constexpr float PAN_FADE = 0.2f;
constexpr float DEATH_FADE = 0.2f;
constexpr float FIELD_OF_VIEW_RATE = 0.75f;
constexpr glm::vec3 COIN_EFFECT_OFFSET{0.0f, 0.0f, 1.2f};

float Now() { return engine::Time::GameTime(); }

engine::Camera* ChaseCamera(const CharacterCamera* camera) { return camera ? camera->Camera() : nullptr; }
} // namespace

EndlessManager* EndlessManager::Instance() {
    static engine::InstanceCache<EndlessManager> cache;
    return cache.Get();
}

void EndlessManager::Awake() {
    BaseGameManager::Awake();
    if (!stats) stats = GameStats::Instance();
    _dieSource = &gameObject().AddComponent<engine::AudioSource>();
}

void EndlessManager::OnDestroy() { Unsubscribe(); }

void EndlessManager::Subscribe() {
    Unsubscribe();
    TakeCollaborators();
    if (!character) return;
    _stumbleHandle = character->OnStumble.Subscribe(
        [this](BasePlayer::StumbleType type, BasePlayer::StumbleHorizontalHit h, BasePlayer::StumbleVerticalHit v,
               const std::string& name) { OnStumble(type, h, v, name); });
    _criticalHitHandle =
        character->OnCriticalHit.Subscribe([this](BasePlayer::CriticalHitType type) { OnCriticalHit(type); });
    _subscribed.Reset(character);
}

void EndlessManager::Unsubscribe() {
    if (lanebound::Character* runner = _subscribed.Get()) {
        runner->OnStumble.Unsubscribe(&_stumbleHandle);
        runner->OnCriticalHit.Unsubscribe(&_criticalHitHandle);
    }
    _stumbleHandle = _criticalHitHandle = 0;
    _subscribed.Reset();
}

void EndlessManager::StartNewGame() {
    GameSounds::Current().Loop(LoopType::endlessStart, false);
    Subscribe();
}

engine::Routine EndlessManager::TopMenu() {
    GameSounds::Current().Loop(LoopType::ingame, true);
    Unsubscribe();
    co_yield engine::Routine::NextFrame;
}

//   step 1       the run is prepared: track restarted and laid from 0, statistics reset, the camera
//                pan starts, the turn timer starts (the runner's intro-turn clip length)
//   steps 2..n   the field of view eases towards the running one
//   last step    running field of view, slide-in offers allowed (not in the tutorial), Running
engine::Routine EndlessManager::Intro() {
    GameSounds::Current().Loop(LoopType::ingame, false);
    TakeCollaborators();
    isDead = false;
    _runBanked = false;
    // The magnet may have left the coin effect elsewhere.
    if (character && character->CharacterPickupParticleSystem) {
        if (engine::Transform* coinEffect = character->CharacterPickupParticleSystem->coinEffect.target) {
            coinEffect->SetLocalPosition(COIN_EFFECT_OFFSET);
        }
    }
    if (track) track->Restart();
    SpawnUpgradeManager::Instance().Restart();
    // The high lines of the last run went with its pieces.
    if (LineManager* lines = LineManager::Instance()) lines->Reset();
    if (stats) stats->Reset();
    if (track) track->LayTrackPieces(0.0f);
    if (characterCamera && characterCamera->transform().Parent()) {
        engine::GameObject& holder = characterCamera->transform().Parent()->gameObject();
        if (auto* pan = holder.GetComponent<engine::Animation>(); pan && pan->HasClip(cameraPanClip)) {
            (*pan)[cameraPanClip]->speed = PAN_SPEED;
            pan->CrossFade(cameraPanClip, PAN_FADE);
        }
    }
    float turnLength = 0.0f;
    if (characterAnimation) {
        if (const engine::AnimationState* turn = (*characterAnimation)[introTurnClip]) turnLength = turn->Length();
    }
    engine::Camera* camera = ChaseCamera(characterCamera);
    const float t0 = Now();
    const float f0 = camera ? camera->fieldOfView : 0.0f;
    const lanebound::Running* runningState = game ? game->Running() : nullptr;
    const float f1 = camera && runningState ? runningState->cameraFOV / camera->Aspect() : f0;
    co_yield engine::Routine::NextFrame;
    while (Now() < t0 + turnLength) {
        if (camera) camera->fieldOfView = std::lerp(f0, f1, std::clamp((Now() - t0) * FIELD_OF_VIEW_RATE, 0.0f, 1.0f));
        co_yield engine::Routine::NextFrame;
    }
    if (camera) camera->fieldOfView = f1;
    isReadyForSlideinPowerups = !(track && track->IsRunningOnTutorialTrack());
    GameScreens::Current().ReleaseGetButton();
    runStartTime = Now();
    if (game) game->ChangeState(game->Running());
    co_yield engine::Routine::NextFrame;
}

void EndlessManager::Megaheadstart() {
    if (isDead || !game || !game->Flypack()) return;
    game->Flypack()->headStart = true;
    game->Flypack()->powerType = PropType::headsprint;
    game->ChangeState(game->Flypack());
    OnHeadstartInput.Invoke();
}

void EndlessManager::PlayDieSound() {
    if (_dieSource && DieSound) _dieSource->PlayOneShot(DieSound);
}

// The runner raises OnStumble before it opens its stumble window, so a stumble that finds the
// window already open is the second one.
void EndlessManager::OnStumble(BasePlayer::StumbleType, BasePlayer::StumbleHorizontalHit,
                               BasePlayer::StumbleVerticalHit, const std::string&) {
    if (!character || !character->IsStumbling() || !game || !game->CharacterState()) return;
    if (Speed* speed = character->speed()) speed->currentSpeed = speed->MinimumSpeed();
    StartRoutine(StumbleDeath());
}

engine::Routine EndlessManager::StumbleDeath() {
    co_await engine::WaitForSeconds(STUMBLE_DEATH_DELAY);
    if (!game || game->IsInFlypackMode() || game->IsInSpringJumpMode() || !game->IsInGame.Get()) co_return;
    if (!character) co_return;
    // A stumble a revive cancelled meanwhile is forgiven. One a helmet cancelled as it started is
    // the crash that helmet takes: forgiving it would leave the runner against what it hit.
    const Helmet* helmet = Helmet::Instance();
    const bool helmetRides = helmet && helmet->isActive;
    if (!helmetRides && !character->IsStumbling()) co_return;
    hitType = BasePlayer::CriticalHitType::DoubleStumble;
    PlayDieSound();
    if (!helmetRides && characterAnimation && characterAnimation->HasClip(deathClip)) {
        characterAnimation->CrossFade(deathClip, DEATH_FADE);
    }
    if (CharacterState* state = game->CharacterState()) state->HandleCriticalHit(true);
}

void EndlessManager::OnCriticalHit(BasePlayer::CriticalHitType type) {
    if (!game || !game->CharacterState()) return;
    hitType = type;
    PlayDieSound();
    // Falling into water does not shake the camera.
    game->CharacterState()->HandleCriticalHit(type != BasePlayer::CriticalHitType::FallIntoWater);
}

void EndlessManager::HandleCriticalHit() {
    TakeCollaborators();
    Helmet* helmet = game ? game->Attachment().helmet() : Helmet::Instance();
    if (!helmet) helmet = Helmet::Instance();
    const bool helmetActive = helmet && (helmet->isActive || (game && game->Attachment().IsActive(*helmet)));
    if (helmetActive) {
        helmet->stop = CharacterAttachment::StopFlag::Stop;
        if (character) character->StopStumble();
        if (stats) stats->RemoveHoverHelmPowerup();
        return;
    }
    if (track && track->IsRunningOnTutorialTrack()) {
        if (!goingBackToCheckpoint) StartRoutine(BackToCheckPoint());
        return;
    }
    canRevive = true;
    if (stats) stats->pausePowerups = true;
    isDead = true;
    MovingTrain::ActivateAutoPilot();
    // The death pose lasts as long as the runner's clips that are playing, and at least
    // waitTimeBeforeScreen.
    waitTimeBeforePopup = FIRST_POPUP_WAIT;
    if (characterAnimation) {
        for (const engine::AnimationState* state : characterAnimation->States()) {
            if (state->enabled) waitTimeBeforePopup = std::max(waitTimeBeforeScreen, state->Length());
        }
    }
    if (stats) {
        stats->duration = GetDuration();
        OnGameOver.Invoke(stats);
    }
    StopAllRoutines();
    if (game) game->ChangeState(nullptr, FallToGround());
}

engine::Routine EndlessManager::FallToGround() {
    runTime += Now() - runStartTime;
    runStartTime = Now();
    const float deadline = Now() + fallTimeLimit;
    if (hitType == BasePlayer::CriticalHitType::FallIntoWater) {
        const float until = Now() + WATER_FALL_WAIT;
        while (Now() < until) co_yield engine::Routine::NextFrame;
    } else {
        while (Now() < deadline && character && !(character->Controller() && character->Controller()->IsGrounded())) {
            character->MoveWithGravity();
            co_yield engine::Routine::NextFrame;
        }
    }
    if (game) game->ChangeState(nullptr, DyingSequence());
}

bool EndlessManager::TapEnded() const {
    const auto* input = world().FindService<engine::Input>();
    if (!input) return false;
    if (input->GetMouseButtonUp(0)) return true;
    if (input->TouchCount() == 0) return false;
    const engine::TouchPhase phase = input->GetTouch(0).phase;
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

//   first step     w1 = end of the death pose, w2 = 0.5 s before the popup wait ends
//   until w2       nothing (the runner lies still)
//   at w2          mission report TimeDeath; an automatic revive runs to its end and play resumes,
//                  or the save-me offer is queued (price below 5 keys and enabled)
//   until w1/tap   nothing; then, with an offer, the popup decides; without one the game-over
//                  hand-over starts and 0.5 s later the top menu
engine::Routine EndlessManager::DyingSequence() {
    const float w1 = Now() + waitTimeBeforeScreen;
    const float w2 = Now() + waitTimeBeforePopup - POPUP_LEAD;
    while (Now() < w2) co_yield engine::Routine::NextFrame;
    TasksManager::Instance().PlayerDidThis(TaskTarget::TimeDeath, static_cast<int>(std::floor(GetDuration())));
    CharacterModel* model = CharacterModel::Instance();
    if (model && model->CanAutoRevive()) {
        Revive* revive = Revive::Instance();
        engine::Routine autoRevive = revive ? revive->AutoRevive() : engine::Routine();
        while (autoRevive.Step()) co_yield engine::Routine::NextFrame;
        if (game && game->Running()) game->Running()->transitionFromRevive = true;
        model->ReviveCount -= 1;
        runStartTime = Now();
        if (game) game->ChangeState(game->Running());
        co_return;
    }
    const bool offered = SaveMeManager::GetNumberOfKeysToSaveMe() < SaveMeManager::NO_OFFER_PRICE &&
                         SaveMeManager::IsSaveMePopupEnabled();
    if (offered) GameScreens::Current().OfferSaveMe();
    while (Now() < w1 && !TapEnded()) co_yield engine::Routine::NextFrame;
    if (offered) co_return;
    StartRoutine(DelayGameOverScreen());
    const float menuAt = Now() + MENU_RETURN_WAIT;
    while (Now() < menuAt) co_yield engine::Routine::NextFrame;
    canRevive = false;
    if (game) game->StartTopMenu();
}

// An interstitial only after more than a second of play since the last one.
engine::Routine EndlessManager::DelayGameOverScreen() {
    if (runTime > INTERSTITIAL_MIN_RUN_TIME) {
        runTime = 0.0f;
        ZorvelSdk::Instance().ShowAd();
    }
    for (int i = 0; i < GAME_OVER_FRAMES; ++i) co_yield engine::Routine::NextFrame;
    BankRun();
    GameScreens::Current().EndlessGameOver();
}

void EndlessManager::BankRun() {
    if (_runBanked || !stats) return;
    _runBanked = true;
    GameDataInfo& profile = GameDataInfo::Instance();
    profile.RunCompleted();
    const int finalScore = stats->FinalScore();
    stats->highestScoreBefore = profile.highestScore();
    if (finalScore > profile.highestScore()) {
        profile.SetHighestScore(finalScore);
        TasksManager::Instance().PlayerDidThis(TaskTarget::BeatOwnHighscore, 1);
    }
    const int coins = stats->coins();
    profile.SetCoinsCollectByRun(SaturatingAdd(profile.coinsCollectByRun(), coins));
    profile.AddCoins(coins);
    TasksManager::Instance().PlayerDidThis(TaskTarget::GetExactlyAmountOfCoins, coins);
    if (finalScore > stats->highestScoreBefore) {
        // Celebrated over the game-over screen; queueing it saves the whole banked run with it.
        CelebrationReward record = CelebrationReward::ToCelebrate(CelebrationRewardOrigin::NewHighScore, CelebrationRewardType::highscore);
        record.characterType = profile.currentCharacter();
        record.characterThemeIndex = profile.currentThemeIndex();
        record.score = finalScore;
        RewardManager::AddRewardToUnlock(record);
    }
    OnRunBanked.Invoke(stats);
}

engine::Routine EndlessManager::SkipRevive() {
    canRevive = false;
    StartRoutine(DelayGameOverScreen());
    co_await engine::WaitForSeconds(SKIP_MENU_WAIT);
    if (game) game->StartTopMenu();
}

void EndlessManager::ReviveNow(bool autoRevive) {
    TakeCollaborators();
    if (character) character->StopStumble();
    if (stats) stats->pausePowerups = false;
    if (game) game->IsInGame = true;
    MovingTrain::DeactivateAutoPilot();
    if (!autoRevive) {
        StopAllRoutines();
        if (game) game->ChangeState(game->Running());
    }
    runStartTime = Now();
    canRevive = false;
    isDead = false;
}

// Tutorial: no character state while the runner is carried back, then the runner hands control
// back to the running state itself.
engine::Routine EndlessManager::BackToCheckPoint() {
    goingBackToCheckpoint = true;
    if (game) game->ChangeState(nullptr);
    co_await engine::WaitForSeconds(backToCheckpointDelayTime);
    if (game && game->IsInGame.Get() && character) {
        if (track) track->RecordTutorialReturn(track->GetLastCheckPoint(character->z));
        character->SetBackToCheckPoint(backToCheckpointZoomTime);
        co_await engine::WaitForSeconds(backToCheckpointZoomTime);
    }
    goingBackToCheckpoint = false;
}

} // namespace lanebound
