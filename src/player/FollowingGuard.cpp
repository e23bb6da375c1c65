// The pursuers behind the runner: their placement each frame, their copies of the runner's moves
// and the timed close-in, fall-back and catch sequences (game-time waits on this component).
#include "player/FollowingGuard.h"

#include "missions/TasksManager.h"
#include "player/Character.h"
#include "player/RunnerGameLink.h"
#include "player/RunningStateLink.h"
#include "player/Speed.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"
#include "engine/scene/Transform.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace lanebound {

namespace {
constexpr float JUMP_TAKE_OFF_SHARE = 0.7f;
constexpr float LOOP_PITCH_MIN = 0.9f, LOOP_PITCH_MAX = 1.05f;
constexpr float QUEUED_FADE = 0.2f;
constexpr float QUICK_FADE = 0.1f;
constexpr float CATCH_FADE = 0.2f;
// The catch pair's offset is in frames of a 25-frame clip.
constexpr float CATCH_OFFSET_FRAMES_PER_SECOND = 25.0f;
constexpr float TRAIN_CLOSE_IN = 0.2f, TRAIN_PAUSE = 0.1f, TRAIN_DRAG = 1.0f;
constexpr float WATER_CLOSE_IN = 0.2f;
constexpr glm::vec3 INTRO_POSITION{0.0f, 0.0f, -6.0f};

// Flat at both ends and held at the end values outside 0..1: from 0 to 1, t = 0.25 gives 0.0625 *
// 2.5 = 0.156.
float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * (t * t * (3.0f - 2.0f * t));
}

float Now() { return engine::Time::GameTime(); }
} // namespace

FollowingGuard* FollowingGuard::Instance() {
    static engine::InstanceCache<FollowingGuard> cache;
    return cache.Get();
}

void FollowingGuard::Initialize() {
    _character = Character::Instance();
    _game = RunnerGameLink::Instance();
    if (_character && _character->characterRoot) {
        _runnerAnimation = _character->characterRoot->gameObject().GetComponent<engine::Animation>();
    }
    if (!guardAnimation) guardAnimation = gameObject().GetComponentInChildren<engine::Animation>(true);
    _renderers = gameObject().GetComponentsInChildren<engine::Renderer>(true);
    enemiesStartPos.clear();
    // A null pursuer still gets an entry, so the indices match enemies when ResetModelRootPosition
    // puts them back.
    for (engine::Transform* enemy : enemies) enemiesStartPos.push_back(enemy ? enemy->LocalPosition() : glm::vec3(0.0f));
    if (!proximityLoop) proximityLoop = gameObject().GetComponent<engine::AudioSource>();
    if (!proximityLoop) proximityLoop = &gameObject().AddComponent<engine::AudioSource>();
    proximityLoop->loop = true;
    proximityLoop->volume = guardProximityLoopVolume;
    x = SmoothDampFloat(_character ? _character->Position().x : 0.0f, xSmoothTime);
    // Both halves of a catch pair must exist as clips before CatchPlayer names them. Missing ones
    // are added with the pair's lengths and clamped, so the last pose holds; clips already present
    // are left alone.
    for (const CatchAnimationSet& pair : caughtPair) {
        if (_runnerAnimation && !pair.avatar.empty() && !_runnerAnimation->HasClip(pair.avatar)) {
            _runnerAnimation->AddClip(engine::AnimationClip(pair.avatar, pair.avatarLength, engine::WrapMode::ClampForever));
        }
        if (guardAnimation && !pair.guard.empty() && !guardAnimation->HasClip(pair.guard)) {
            guardAnimation->AddClip(engine::AnimationClip(pair.guard, pair.guardLength, engine::WrapMode::ClampForever));
        }
    }
    _initialized = true;
}

void FollowingGuard::OnEnable() {
    if (!_initialized) Initialize();
    const float ground = _character ? _character->lastGroundedY : 0.0f;
    // The height and the smoothed ground start equal; otherwise the first LateUpdate would drop or
    // lift the guard from where it was when disabled.
    lastGroundedSmooth = y = ground;
    lastGroundedVelocity = 0.0f;
    x = SmoothDampFloat(_character ? _character->Position().x : 0.0f, xSmoothTime);
    verticalSpeed = 0.0f;
    closeToCharacter = true;
    distanceToCharacter = distanceToCharacterMin;
    Subscribe();
}

void FollowingGuard::OnDisable() { Unsubscribe(); }

void FollowingGuard::OnDestroy() { Unsubscribe(); }

void FollowingGuard::Subscribe() {
    // Dropping the old subscriptions first means a repeated call cannot make one jump trigger two
    // guard jumps.
    Unsubscribe();
    if (!_character) return;
    _jumpHandle = _character->OnJump.Subscribe([this] { OnJump(); });
    _rollHandle = _character->OnRoll.Subscribe([this] { OnRollNoAnimation(); });
    _rollGuardHandle = _character->OnRollGuard.Subscribe([this] { OnRoll(); });
    _trackHandle = _character->OnChangeTrack.Subscribe([this](BasePlayer::OnChangeTrackDirection d) { OnChangeTrack(d); });
    _subscribed.Reset(_character);
}

void FollowingGuard::Unsubscribe() {
    // Detaches from the runner that was subscribed to, as remembered by _subscribed, rather than
    // from whatever _character holds now.
    if (Character* runner = _subscribed.Get()) {
        runner->OnJump.Unsubscribe(&_jumpHandle);
        runner->OnRoll.Unsubscribe(&_rollHandle);
        runner->OnRollGuard.Unsubscribe(&_rollGuardHandle);
        runner->OnChangeTrack.Unsubscribe(&_trackHandle);
    }
    _jumpHandle = _rollHandle = _rollGuardHandle = _trackHandle = 0;
    _subscribed.Reset();
}

//   1  x follows the runner's world x
//   2  the ground: the stair under the guard's own z on stairs, else the runner's last ground, smoothed
//   3  gravity while above the ground; never below it
//   4  (x, y, runner z - distance)
void FollowingGuard::LateUpdate() {
    // Once caught, the root stays where it is and the catch routine moves the pursuers themselves.
    // ShowEnemies clears the flag and so lets placement resume.
    if (!_character || caught) return;
    const float dt = engine::Time::DeltaTime();
    const glm::vec3 runner = _character->Position();
    x.target = runner.x;
    x.smoothTime = xSmoothTime;
    x.Update();
    const RunningStateLink* running = RunningStateLink::Instance();
    if (_character->isStairing() && running) {
        // On stairs the height is taken up from the transform and the step height is used
        // undamped, since smoothing would lag behind the steps.
        y = transform().Position().y;
        lastGroundedSmooth = running->GetStairYAtZ(_character->z - distanceToCharacter);
    } else {
        lastGroundedSmooth = SmoothDampFloat::Damp(lastGroundedSmooth, _character->lastGroundedY, lastGroundedVelocity,
                                                   lastGroundedSmoothTime, dt);
        // The result is the input of the next Damp, so a NaN left here would persist in every
        // later frame off the stairs.
        if (std::isnan(lastGroundedSmooth)) lastGroundedSmooth = 0.0f;
    }
    if (y > lastGroundedSmooth) verticalSpeed -= gravity * dt;
    y += verticalSpeed * dt;
    // This clamp is what lands the guard. verticalSpeed keeps its last negative value on the
    // ground until a jump, a roll or OnEnable sets it anew, and the clamp absorbs it meanwhile.
    y = std::max(y, lastGroundedSmooth);
    transform().SetPosition({x.value, y, runner.z - distanceToCharacter});
}

void FollowingGuard::Restart(bool close) {
    // Running routines must go first: an unfinished approach or fall-back would overwrite the
    // distance on its next step. Delayed jumps and roll drops are cancelled too.
    StopAllRoutines();
    closeToCharacter = close;
    distanceToCharacter = close ? distanceToCharacterMin : distanceToCharacterMax;
}

void FollowingGuard::CatchUp() { CatchUp(catchUpDuration); }

void FollowingGuard::CatchUp(float duration) {
    // The flag is set when an approach finishes, not when it starts, so a call during an approach
    // gets past this check and starts it again from the current distance.
    if (closeToCharacter) return;
    ShowEnemies(true);
    // Also cancels a LoopFadeOut still running from a fall-back, which would otherwise silence the
    // loop and hide the pursuers in the middle of the approach.
    StopAllRoutines();
    PlayClip(Pick(defaultAnimations.catchupGuard), QUICK_FADE);
    if (guardAnimation && guardAnimation->HasClip(RUN_CLIP)) guardAnimation->CrossFadeQueued(RUN_CLIP, QUEUED_FADE);
    if (proximityLoop && proximityLoop->clip()) {
        // Varies the loop between approaches: a draw of 500 gives 0.5 * 0.15 + 0.9 = 0.975.
        proximityLoop->pitch = _random.Range(0, 1000) / 1000.0f * (LOOP_PITCH_MAX - LOOP_PITCH_MIN) + LOOP_PITCH_MIN;
        // Starts silent because CatchUpRoutine raises the volume together with the approach.
        proximityLoop->volume = 0.0f;
        proximityLoop->Play();
        proximityLoop->SetTime(_random.Range(0.0f, proximityLoop->clip()->Length()));
    }
    StartRoutine(CatchUpRoutine(duration));
}

engine::Routine FollowingGuard::CatchUpRoutine(float duration) {
    const float start = Now();
    for (;;) {
        const float t = duration > 0.0f ? (Now() - start) / duration : 1.0f;
        // The start value is this frame's distance, so the approach eases out quickly.
        distanceToCharacter = SmoothStep(distanceToCharacter, distanceToCharacterMin, t);
        if (proximityLoop) proximityLoop->volume = SmoothStep(0.0f, guardProximityLoopVolume, t);
        if (t >= 1.0f) break;
        co_yield engine::Routine::NextFrame;
    }
    // Until this point ResetCatchUp returns without effect, so a fall-back cannot start against a
    // running approach.
    closeToCharacter = true;
}

void FollowingGuard::ResetCatchUp() { ResetCatchUp(resetCatchUpDuration); }

void FollowingGuard::ResetCatchUp(float duration) {
    if (!closeToCharacter) return;
    // Cleared at once, so a second call does not start a second pair of routines, while CatchUp
    // may already turn the fall-back around.
    closeToCharacter = false;
    StartRoutine(ResetCatchUpRoutine(duration));
    // The sound outlasts the movement: with a duration of 1 s the far distance is reached after 1
    // s, and the pursuers are hidden after 2 s, when they are already far back.
    StartRoutine(LoopFadeOut(2.0f * duration));
}

engine::Routine FollowingGuard::ResetCatchUpRoutine(float duration) {
    // The start distance is fixed here, unlike in CatchUpRoutine, so the fall-back follows the
    // plain smooth curve over its whole duration.
    const float from = distanceToCharacter;
    const float start = Now();
    for (;;) {
        const float t = duration > 0.0f ? (Now() - start) / duration : 1.0f;
        distanceToCharacter = SmoothStep(from, distanceToCharacterMax, t);
        if (t >= 1.0f) break;
        co_yield engine::Routine::NextFrame;
    }
}

engine::Routine FollowingGuard::LoopFadeOut(float duration) {
    const float start = Now();
    for (;;) {
        const float t = duration > 0.0f ? (Now() - start) / duration : 1.0f;
        if (proximityLoop) proximityLoop->volume = SmoothStep(guardProximityLoopVolume, 0.0f, t);
        if (t >= 1.0f) break;
        co_yield engine::Routine::NextFrame;
    }
    if (proximityLoop) proximityLoop->Stop();
    // After a death the pursuers stay visible for the catch scene. With no isRunnerDead callback
    // set, the runner counts as alive and they are hidden.
    if (!(isRunnerDead && isRunnerDead())) ShowEnemies(false);
}

void FollowingGuard::CatchPlayer(bool random) {
    if (_game && _game->IsInSpringJumpMode()) return;
    if (proximityLoop) proximityLoop->Stop();
    // A pending fade-out must not hide the pursuers during the catch, nor a delayed jump replace
    // the catch clip.
    StopAllRoutines();
    // Set before the check for an empty list: without pairs the guard still stops following, but
    // no clip is played and OnCatchPlayer is not raised.
    caught = true;
    const int count = static_cast<int>(caughtPair.size());
    if (count == 0) return;
    int index = _random.Range(0, count);
    // A valid debug index wins over everything; the double-stumble index applies when random is
    // false. An index out of range, such as -1, leaves the random draw in place.
    if (debugCatchAnimationToPlay >= 0 && debugCatchAnimationToPlay < count) {
        index = debugCatchAnimationToPlay;
    } else if (!random && doubleStumbleCatchAnimationToPlay >= 0 && doubleStumbleCatchAnimationToPlay < count) {
        index = doubleStumbleCatchAnimationToPlay;
    }
    const CatchAnimationSet& pair = caughtPair[static_cast<std::size_t>(index)];
    if (guardAnimation && guardAnimation->HasClip(pair.guard)) guardAnimation->CrossFade(pair.guard, CATCH_FADE);
    // Frames to seconds: an offset of 10 frames gives 10 / 25 = 0.4 s. The event and the move
    // below share this time, so listeners can match the avatar's clip to the pursuers' arrival.
    const float catchUpTime = pair.catchAvatarAnimationPlayOffset / CATCH_OFFSET_FRAMES_PER_SECOND;
    OnCatchPlayer.Invoke(pair.avatar, catchUpTime, pair.waitTimeBeforeScreen);
    StartRoutine(MoveEnemiesToRunner(catchUpTime, false));
}

// Each frame every pursuer goes the share t of the way from where it stands to the runner (or to
// where the runner stood when the move began).
engine::Routine FollowingGuard::MoveEnemiesToRunner(float duration, bool fixedTarget) {
    const glm::vec3 fixed = _character ? _character->Position() : glm::vec3(0.0f);
    const float start = Now();
    for (;;) {
        // A duration of zero or less gives t = 1 and puts the pursuers on the target in a single
        // step.
        const float t = duration > 0.0f ? std::min((Now() - start) / duration, 1.0f) : 1.0f;
        const glm::vec3 target = fixedTarget || !_character ? fixed : _character->Position();
        for (engine::Transform* enemy : enemies) {
            // The shares compound because each starts from the current position: steps at t =
            // 0.25, 0.5, 0.75 and 1 leave 0.75, 0.375, 0.094 and 0 of a standing target's
            // distance. The move is therefore front-loaded and depends on the frame rate, but it
            // ends on the target.
            if (enemy) enemy->SetPosition(glm::mix(enemy->Position(), target, t));
        }
        if (t >= 1.0f) break;
        co_yield engine::Routine::NextFrame;
    }
}

void FollowingGuard::PlayIntro() {
    transform().SetPosition(INTRO_POSITION);
    for (engine::Transform* enemy : enemies) {
        if (!enemy) continue;
        // Puts the pursuers on the root itself, without their usual offsets;
        // ResetModelRootPosition brings those back.
        enemy->SetLocalPosition(glm::vec3(0.0f));
        enemy->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    const std::string& intro = Pick(defaultAnimations.introGuard);
    if (guardAnimation && guardAnimation->HasClip(intro)) {
        // Rewound and set to normal speed, so an intro played before starts from its beginning
        // again.
        guardAnimation->Rewind(intro);
        if (engine::AnimationState* state = (*guardAnimation)[intro]) state->speed = 1.0f;
        guardAnimation->Play(intro);
    }
    QueueRun(QUEUED_FADE);
}

void FollowingGuard::HitByTrainSequence() {
    StopAllRoutines();
    StartRoutine(HitByTrainRoutine());
}

engine::Routine FollowingGuard::HitByTrainRoutine() {
    // The first move tracks the runner while it closes in. With the two pauses, 0.2 + 0.1 + 0.1 =
    // 0.4 s of waits pass before the last move.
    co_await MoveEnemiesToRunner(TRAIN_CLOSE_IN, false);
    co_await engine::WaitForSeconds(TRAIN_PAUSE);
    PlayClip(DEATH_MOVING_CLIP, 0.0f);
    co_await engine::WaitForSeconds(TRAIN_PAUSE);
    // The target is read when this move begins, after the pauses, and then held, so later movement
    // of the runner does not pull the pursuers along.
    co_await MoveEnemiesToRunner(TRAIN_DRAG, true);
}

void FollowingGuard::FallIntoWater() {
    StopAllRoutines();
    StartRoutine(FallIntoWaterRoutine());
}

engine::Routine FollowingGuard::FallIntoWaterRoutine() {
    // The water clip has to wait for this move, so the pursuers fall where the runner is and not
    // at their following distance.
    co_await MoveEnemiesToRunner(WATER_CLOSE_IN, false);
    PlayClip(WATER_CLIP, 0.0f);
}

void FollowingGuard::HandleOnPauseChange(bool pause) {
    if (pause) {
        // A loop that is not playing is left alone, and resuming acts on a paused loop alone, so a
        // pause cannot start a sound that had been stopped.
        if (proximityLoop && proximityLoop->IsPlaying()) proximityLoop->Pause();
        isPaused = true;
        return;
    }
    if (isPaused && proximityLoop && proximityLoop->IsPaused()) proximityLoop->UnPause();
    isPaused = false;
}

void FollowingGuard::ShowEnemies(bool show) {
    for (engine::Renderer* renderer : _renderers) {
        if (renderer) renderer->SetEnabled(show);
    }
    isShowing = show;
    // Cleared for hiding as well as showing, so either call ends the caught state and LateUpdate
    // places the guard again.
    caught = false;
}

void FollowingGuard::ResetModelRootPosition() {
    // Both sizes are checked because enemies may have changed since Initialize recorded the start
    // positions.
    for (std::size_t i = 0; i < enemies.size() && i < enemiesStartPos.size(); ++i) {
        if (!enemies[i]) continue;
        enemies[i]->SetLocalPosition(enemiesStartPos[i]);
        enemies[i]->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

float FollowingGuard::CurrentSpeed() const {
    const Speed* speed = _character ? _character->speed() : nullptr;
    return speed ? speed->currentSpeed : 0.0f;
}

// The pursuers reach the runner's spot of now after distance / speed seconds.
float FollowingGuard::DelayToRunnerSpot() const {
    const float speed = CurrentSpeed();
    // 10 units behind at 20 units/s gives 0.5 s. A standing or missing runner gives 0, which
    // avoids the division and lets the move follow without a delay.
    return speed > 0.0f ? distanceToCharacter / speed : 0.0f;
}

void FollowingGuard::OnJump() {
    // Counted at the moment of the runner's jump and at the closest distance, not when the guard
    // itself takes off after the delay.
    if (distanceToCharacter <= distanceToCharacterMin) TasksManager::Instance().PlayerDidThis(TaskTarget::GuardJump, 1);
    // The delay is fixed now; later changes of speed or distance do not shift a jump already
    // waiting.
    StartRoutine(DelayedJump(DelayToRunnerSpot()));
}

engine::Routine FollowingGuard::DelayedJump(float delay) {
    co_await engine::WaitForSeconds(delay);
    PlayClip(Pick(defaultAnimations.jumpGuard), QUICK_FADE);
    QueueRun(QUEUED_FADE);
    // Set after the wait, so the guard takes off at the spot where the runner did. Height grows
    // with the square of the speed, so a share of 0.7 gives 0.49 of the height that full speed
    // would reach under the same gravity.
    if (_character) verticalSpeed = JUMP_TAKE_OFF_SHARE * _character->CalculateJumpVerticalSpeed();
}

// The drop and the roll clip come from two separate runner events: this one waits and changes the
// height, while OnRoll plays its clip without a delay.
void FollowingGuard::OnRollNoAnimation() { StartRoutine(DelayedRollDrop(DelayToRunnerSpot())); }

engine::Routine FollowingGuard::DelayedRollDrop(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Replaces any upward speed, so a roll cuts a guard jump short; LateUpdate's ground clamp ends
    // the drop.
    if (_character) verticalSpeed = -_character->CalculateJumpVerticalSpeed();
}

void FollowingGuard::OnRoll() {
    const std::string& roll = Pick(defaultAnimations.rollGuard);
    if (guardAnimation && guardAnimation->HasClip(roll)) {
        guardAnimation->Rewind(roll);
        if (engine::AnimationState* state = (*guardAnimation)[roll]) state->speed = 1.0f;
        guardAnimation->CrossFade(roll, QUICK_FADE);
    }
    QueueRun(QUEUED_FADE);
}

void FollowingGuard::OnChangeTrack(BasePlayer::OnChangeTrackDirection direction) {
    if (caught || !_character) return;
    // The dodge clip is for the ground; in the air the guard still follows x but keeps its current
    // clip.
    if (_character->IsGrounded.Get()) {
        const auto& dodges = direction == BasePlayer::OnChangeTrackDirection::Left ? defaultAnimations.dodgeLeftGuard
                                                                                   : defaultAnimations.dodgeRigthGuard;
        const std::string& dodge = Pick(dodges);
        if (guardAnimation && guardAnimation->HasClip(dodge)) {
            const Speed* speed = _character->speed();
            // The dodge plays faster as the run does: speed 30 with a minimum of 20 gives 1.5.
            // Without a usable speed it falls back to 1, since a rate of 0 would freeze the clip.
            const float normalised = speed && speed->MinimumSpeed() > 0.0f ? speed->currentSpeed / speed->MinimumSpeed() : 1.0f;
            if (engine::AnimationState* state = (*guardAnimation)[dodge]) state->speed = normalised > 0.0f ? normalised : 1.0f;
            guardAnimation->CrossFade(dodge, QUICK_FADE);
        }
    }
    // During a jump the run is not queued here, because DelayedJump queues it behind the jump
    // clip.
    if (!_character->IsJumping()) QueueRun(QUICK_FADE);
}

const std::string& FollowingGuard::Pick(const std::vector<std::string>& names) {
    // The result is a reference, so an empty list needs a string that outlives the call. Callers
    // then test the name with HasClip before playing it.
    static const std::string none;
    if (names.empty()) return none;
    return names[static_cast<std::size_t>(_random.Range(0, static_cast<int>(names.size())))];
}

void FollowingGuard::PlayClip(const std::string& clip, float fade) {
    if (!guardAnimation || !guardAnimation->HasClip(clip)) return;
    // Without the rewind a repeated move would carry on from wherever the clip stood.
    guardAnimation->Rewind(clip);
    if (fade > 0.0f) {
        guardAnimation->CrossFade(clip, fade);
    } else {
        guardAnimation->Play(clip);
    }
}

// Callers start their move clip first and then call this, so the run follows the move instead of
// replacing it.
void FollowingGuard::QueueRun(float fade) {
    const std::string& run = Pick(defaultAnimations.runGuard);
    if (guardAnimation && guardAnimation->HasClip(run)) guardAnimation->CrossFadeQueued(run, fade);
}

} // namespace lanebound
