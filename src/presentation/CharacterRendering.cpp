/*
 * Maps runner, power-up and game events to clips on the model's animation player, and passes
 * effect switches on to CharacterRenderingEffects. Start makes the subscriptions and OnDestroy
 * removes them. Between the two, handlers draw clip names from lists reached through _run,
 * _dodgeLeft, _dodgeRight and _hangtime, and a flight or spring jump changes the look by
 * repointing these. One-shot clips are often followed by a queued run, which brings the runner
 * back to its stride. A roll is tracked by a routine and the _rolling mark, which holds landing
 * and hangtime clips back until the body stands up.
 */
#include "presentation/CharacterRendering.h"

#include "game/Game.h"
#include "player/Character.h"
#include "player/CharacterModel.h"
#include "powerups/Flypack.h"
#include "powerups/Helmet.h"
#include "presentation/CharacterRenderingEffects.h"
#include "powerups/SpringJump.h"

#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

namespace {
constexpr const char* MENU_IDLE_CLIP = "idle";
constexpr const char* MENU_RUMMAGE_CLIP = "idleRummage";
// Seconds between two rummages, counted afresh after each one is started.
constexpr float MENU_RUMMAGE_INTERVAL = 6.0f;
constexpr int CRASH_BURST_PARTICLES = 90;
constexpr const char* GET_ON_BOARD_CLIP = "run";
} // namespace

// Wires everything once. Without a Character nothing is subscribed, and this is why handlers such
// as HandleChangeTrack can use _character without a null check. Flypack, spring jump and helmet
// are optional: if an instance is absent its pointer stays null and its events are skipped.
void CharacterRendering::Start() {
    _character = gameObject().GetComponent<Character>();
    if (!_character) return;
    engine::Transform* root = _character->characterRoot;
    _animation = root ? root->gameObject().GetComponent<engine::Animation>() : nullptr;
    // The player on the character root is preferred; the search through the children is only the
    // fallback.
    if (!_animation) _animation = gameObject().GetComponentInChildren<engine::Animation>(true);
    _game.Reset(Game::Instance());

    // Stores the event together with its handle, so OnDestroy can drop all argument-free
    // subscriptions in one loop. Events that carry arguments have other types and do not fit this
    // list, so they keep handles of their own.
    auto subscribe = [this](engine::Event<>& event, auto handler) {
        _plainHandles.emplace_back(&event, event.Subscribe(handler));
    };
    subscribe(_character->OnJump, [this] { HandleJump(); });
    subscribe(_character->OnHangtime, [this] { HandleHangtime(); });
    subscribe(_character->OnRoll, [this] {
        // A roll begun during another replaces its routine. Were the old one left running, it
        // would go on watching the shared _rolling mark and clip, and could end the new roll.
        StopRoutine(_rollRoutine);
        _rollRoutine = StartRoutine(RollSequence());
    });
    subscribe(_character->OnHitByTrain, [this] { CrossFade(Pick(Animations.HitMoving), 0.0f); });
    subscribe(_character->OnFallIntoWater, [this] { CrossFade(Pick(Animations.FallWater), 0.0f); });
    subscribe(_character->OnBackRun, [this] {
        CrossFade(Pick(Animations.BackRun), 0.02f);
        // In the air no run is queued here; the landing handler queues it instead.
        if (!_character->IsJumping()) QueueRun(0.4f);
    });
    _model = root ? root->gameObject().GetComponent<CharacterModel>() : nullptr;
    _effects = gameObject().GetComponent<CharacterRenderingEffects>();
    subscribe(_character->OnHaloEnd, [this] { SetStumbleActive(false); });
    subscribe(_character->OnEndStumble, [this] { SetStumbleActive(false); });
    subscribe(_character->OnSpeedUpStart, [this] { if (_effects) _effects->SetSpeedupActive(true); });
    subscribe(_character->OnSpeedUpEnd, [this] { if (_effects) _effects->SetSpeedupActive(false); });
    subscribe(_character->OnSprintStart, [this] { if (_effects) _effects->SetSprintActive(true); });
    subscribe(_character->OnSprintEnd, [this] { if (_effects) _effects->SetSprintActive(false); });
    _haloHandle = _character->OnHaloStart.Subscribe([this](engine::GameObject*) { SetStumbleActive(true); });
    _criticalHitHandle = _character->OnCriticalHit.Subscribe([this](BasePlayer::CriticalHitType) { HandleCrash(); });
    _groundedHandle = _character->IsGrounded.OnChange.Subscribe([this](const bool& grounded) { ShowShadow(grounded); });
    if ((_flypack = Flypack::Instance())) {
        _flypackStartHandle = _flypack->OnStart.Subscribe([this](bool) { OnSwitchToFlypack(); });
        _flypackStopHandle = _flypack->OnStop.Subscribe([this] { FlypackOnStop(); });
    }
    if ((_springJump = SpringJump::Instance())) {
        subscribe(_springJump->OnStart, [this] { SpringJumpOnStart(); });
        subscribe(_springJump->OnStop, [this] { SpringJumpOnStop(); });
        // The list is looked up when the event fires, not when it is subscribed, so the clip comes
        // from whichever set is current by then.
        subscribe(_springJump->OnHangtime, [this] { CrossFade(Pick(*_hangtime), 0.2f); });
    }
    if ((_helmet = Helmet::Instance())) {
        _helmetHandle = _helmet->OnSwitchToHelmet.Subscribe([this](engine::GameObject* helm, HelmAbility) { OnSwitchToHelmet(helm); });
        // With the reference cleared, CrossFade and QueueRun stop mirroring clips to the helmet.
        subscribe(_helmet->OnEndHelmet, [this] { _helmetAnimation.Reset(nullptr); });
    }
    if (Game* game = _game.Get()) {
        _introHandle = game->OnIntroRun.Subscribe([this] { HandleIntro(); });
        _menuHandle = game->OnStageMenuSequence.Subscribe([this] { HandleMenu(); });
    }
    _changeTrackHandle = _character->OnChangeTrack.Subscribe(
        [this](BasePlayer::OnChangeTrackDirection direction) { HandleChangeTrack(direction); });
    _landingHandle = _character->OnLanding.Subscribe([this](engine::Transform&) { HandleLanding(); });
    _stumbleHandle = _character->OnStumble.Subscribe(
        [this](BasePlayer::StumbleType type, BasePlayer::StumbleHorizontalHit h, BasePlayer::StumbleVerticalHit v,
               const std::string&) { HandleStumble(type, h, v); });
}

// The handlers capture this component, so they must be gone before it is. The game is held weakly
// and asked for again here, since it may have been destroyed first.
void CharacterRendering::OnDestroy() {
    if (Game* game = _game.Get()) {
        game->OnIntroRun.Unsubscribe(&_introHandle);
        game->OnStageMenuSequence.Unsubscribe(&_menuHandle);
    }
    if (_helmet) _helmet->OnSwitchToHelmet.Unsubscribe(&_helmetHandle);
    if (_flypack) {
        _flypack->OnStart.Unsubscribe(&_flypackStartHandle);
        _flypack->OnStop.Unsubscribe(&_flypackStopHandle);
    }
    // We live on the runner's object, so the runner is still allocated here (objects are freed
    // after every OnDestroy of the frame has run).
    if (_character) {
        _character->OnChangeTrack.Unsubscribe(&_changeTrackHandle);
        _character->OnLanding.Unsubscribe(&_landingHandle);
        _character->OnStumble.Unsubscribe(&_stumbleHandle);
        _character->OnHaloStart.Unsubscribe(&_haloHandle);
        _character->OnCriticalHit.Unsubscribe(&_criticalHitHandle);
        _character->IsGrounded.OnChange.Unsubscribe(&_groundedHandle);
        for (auto& [event, handle] : _plainHandles) event->Unsubscribe(handle);
    }
    _plainHandles.clear();
}

// Returns a reference into the list, or to a static empty string when the list is empty. An empty
// name fails Has, so an action with no clips plays nothing. With the three default jump names the
// call is Range(0, 3), which has to yield 0, 1 or 2 to stay inside the list.
const std::string& CharacterRendering::Pick(const std::vector<std::string>& names) {
    static const std::string none;
    if (names.empty()) return none;
    if (names.size() == 1) return names.front();
    return names[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(names.size())))];
}

bool CharacterRendering::Has(const std::string& clip) const { return _animation && !clip.empty() && _animation->HasClip(clip); }

// A fade of zero or less cuts straight to the clip, as hits do. A name the runner's player lacks
// is ignored altogether, so the helmet is never given a clip the runner did not get.
void CharacterRendering::CrossFade(const std::string& clip, float fade) {
    if (!Has(clip)) return;
    if (fade <= 0.0f) {
        _animation->Play(clip);
    } else {
        _animation->CrossFade(clip, fade);
    }
    if (engine::Animation* helmet = _helmetAnimation.Get()) {
        const std::string name = GetHelmetAnimationName(clip);
        // The fallback name may be missing from the helmet's player as well, so it is checked
        // before use.
        if (!helmet->HasClip(name)) return;
        if (fade <= 0.0f) {
            helmet->Play(name);
        } else {
            helmet->CrossFade(name, fade);
        }
    }
}

std::string CharacterRendering::GetHelmetAnimationName(const std::string& clip) const {
    engine::Animation* helmet = _helmetAnimation.Get();
    return helmet && helmet->HasClip(clip) ? clip : DEFAULT_HELMET_ANIMATION;
}

// Falls back to 1 when there is no game or its speed is not positive, so clips are never frozen or
// played backwards: 1.3 stays 1.3, while 0 becomes 1.
float CharacterRendering::NormalizedSpeed() const {
    Game* game = _game.Get();
    const float speed = game ? game->NormalizedGameSpeed() : 1.0f;
    return speed > 0.0f ? speed : 1.0f;
}

// Lines the run up instead of starting it at once, so callers first start their one-shot clip and
// then call this. The game speed is read at the moment of queueing and is not refreshed from here
// while the run plays.
void CharacterRendering::QueueRun(float fade) {
    const std::string& run = Pick(*_run);
    if (!Has(run)) return;
    if (engine::AnimationState* state = _animation->GetState(run)) state->speed = NormalizedSpeed();
    _animation->CrossFadeQueued(run, fade);
    if (engine::Animation* helmet = _helmetAnimation.Get()) {
        const std::string name = GetHelmetAnimationName(run);
        if (helmet->HasClip(name)) helmet->CrossFadeQueued(name, fade);
    }
}

void CharacterRendering::PlayRunAtSpeed(const std::string& clip) {
    if (!Has(clip)) return;
    // The speed belongs to the clip's state, so it is set before the fade that brings the clip in.
    if (engine::AnimationState* state = _animation->GetState(clip)) state->speed = NormalizedSpeed();
    CrossFade(clip, 0.1f);
}

void CharacterRendering::ShowMesh(engine::GameObject* mesh, bool shown) {
    if (mesh) mesh->SetActive(shown);
}

// Only pointers move; nothing is played. The lists live in Animations, a member of this object, so
// the pointers stay valid as long as the component does.
void CharacterRendering::OnSwitchToRunning() {
    _run = &Animations.Run;
    _dodgeLeft = &Animations.DodgeLeft;
    _dodgeRight = &Animations.DodgeRight;
    _hangtime = &Animations.Hangtime;
}

// After a flight or a spring jump: the helmet's set while a ride goes on, else the running set.
void CharacterRendering::BackToRunningSet() {
    // The four lists become the running ones in both cases. With a ride under way the helmet's
    // player is bound again and its boarding clip starts; without one no clip is started here.
    OnSwitchToRunning();
    if (HelmetActive()) {
        if (Helmet* helmet = Helmet::Instance()) OnSwitchToHelmet(helmet->helm());
    }
}

void CharacterRendering::OnSwitchToHelmet(engine::GameObject* helm) {
    engine::Animation* own = helm ? helm->GetComponent<engine::Animation>() : nullptr;
    // Bound before the first cross-fade so that the helmet mirrors the boarding clip too. A helmet
    // without a player of its own gives null, which turns mirroring off.
    _helmetAnimation.Reset(own);
    CrossFade(GET_ON_BOARD_CLIP, 0.1f);
    // Both tests count as being in the air: a runner that fell off an edge is not jumping but is
    // not grounded either. It goes to hangtime, and the landing queues the run.
    if (_character->IsJumping() || !_character->IsGrounded.Get()) {
        CrossFade(Pick(*_hangtime), 0.2f);
    } else {
        QueueRun(0.2f);
    }
}

// Takes over the run and the dodges but leaves _hangtime alone, as the flight has no hangtime
// list.
void CharacterRendering::OnSwitchToFlypack() {
    _run = &Animations.JetpackRun;
    _dodgeLeft = &Animations.JetpackDodgeLeft;
    _dodgeRight = &Animations.JetpackDodgeRight;
    CrossFade(Pick(*_run), 0.2f);
    ShowMesh(_model ? _model->meshFlypack : nullptr, true);
    if (_effects) _effects->SetRightAndLeftParticlesActive(true);
}

// HandleMenu calls this even when no flight is on, so every step has to bear repeating. Switching
// off flames that are already off returns early in the effects component.
void CharacterRendering::FlypackOnStop() {
    if (_effects) _effects->SetRightAndLeftParticlesActive(false);
    ShowMesh(_model ? _model->meshFlypack : nullptr, false);
    BackToRunningSet();
}

bool CharacterRendering::HelmetActive() const {
    const Helmet* helmet = Helmet::Instance();
    return helmet && helmet->isActive;
}

void CharacterRendering::SetStumbleActive(bool active) {
    if (_effects) _effects->SetStumbleActive(active);
}

void CharacterRendering::ShowShadow(bool grounded) {
    if (_character && _character->blobShadow) _character->blobShadow->SetActive(grounded);
}

// A crash: sparks burst where the runner hit, and it lies dizzy.
void CharacterRendering::HandleCrash() {
    if (!_effects) return;
    _effects->Burst(CRASH_BURST_PARTICLES);
    _effects->SetStumbleActive(true);
}

// Replaces all four lists, hangtime included, so a later hangtime event draws the spring jump's
// clip until SpringJumpOnStop restores the running set.
void CharacterRendering::SpringJumpOnStart() {
    _run = &Animations.PogostickRun;
    _dodgeLeft = &Animations.PogostickDodgeLeft;
    _dodgeRight = &Animations.PogostickDodgeRight;
    _hangtime = &Animations.PogostickHangtime;
    CrossFade(Pick(*_run), 0.2f);
    ShowMesh(_model ? _model->meshSpringStick : nullptr, true);
}

void CharacterRendering::SpringJumpOnStop() {
    ShowMesh(_model ? _model->meshSpringStick : nullptr, false);
    BackToRunningSet();
}

// Puts the runner at rest from whatever state the run ended in. The two stop handlers come first
// because, with a helmet still active, they start clips; the Stop further down then halts these
// along with the rest.
void CharacterRendering::HandleMenu() {
    FlypackOnStop();
    SpringJumpOnStop();
    SetStumbleActive(false);
    ShowShadow(true);
    if (_effects) {
        _effects->SetSpeedupActive(false);
        _effects->SetSprintActive(false);
        _effects->SetSnowActive(false);
    }
    // Whatever the run left playing (a roll, a hit) goes: the menu shows the runner at rest.
    StopRoutine(_menuIdleRoutine);
    if (_character && _character->characterRoot) _character->characterRoot->SetLocalPosition(glm::vec3(0.0f));
    if (_animation) _animation->Stop();
    // Ends the roll now instead of letting its routine notice the stopped clip a frame later, by
    // which time the idle clip is playing.
    EndRollNow();
    if (Has(MENU_IDLE_CLIP)) _animation->Play(MENU_IDLE_CLIP);
    _menuIdleRoutine = StartRoutine(MenuRummage());
}

// Now and then, while the menu shows, the runner rummages and goes back to standing.
engine::Routine CharacterRendering::MenuRummage() {
    // Without a rummage clip the routine ends at once and the idle clip simply goes on.
    if (!Has(MENU_RUMMAGE_CLIP)) co_return;
    // Has no exit of its own: it runs until HandleIntro or the next HandleMenu stops the routine.
    for (;;) {
        co_await engine::WaitForSeconds(MENU_RUMMAGE_INTERVAL);
        CrossFade(MENU_RUMMAGE_CLIP, 0.2f);
        if (Has(MENU_IDLE_CLIP)) _animation->CrossFadeQueued(MENU_IDLE_CLIP, 0.3f);
    }
}

void CharacterRendering::HandleIntro() {
    // Otherwise the next rummage would cross-fade over the running clip.
    StopRoutine(_menuIdleRoutine);
    SetStumbleActive(false);
    if (_effects) _effects->SetSnowActive(true);
    if (_character && _character->characterRoot) _character->characterRoot->SetLocalPosition(glm::vec3(0.0f));
    if (_animation) _animation->Stop();
    EndRollNow();
    // The lists must be reset before the next line draws from _run, or the run could begin with a
    // flight or spring jump clip.
    OnSwitchToRunning();
    PlayRunAtSpeed(Pick(*_run));
}

// On the ground the dodge plays at game speed, so it keeps pace with a faster run. In the air the
// dodge clip is skipped and the current one goes on.
void CharacterRendering::HandleChangeTrack(BasePlayer::OnChangeTrackDirection direction) {
    if (_character->IsGrounded.Get()) {
        const auto& names =
            direction == BasePlayer::OnChangeTrackDirection::Left ? *_dodgeLeft : *_dodgeRight;
        const std::string& clip = Pick(names);
        if (engine::AnimationState* state = Has(clip) ? _animation->GetState(clip) : nullptr)
            state->speed = NormalizedSpeed();
        CrossFade(clip, CROSS_FADE_DODGE);
    }
    if (!_character->IsJumping()) QueueRun(QUEUE_AFTER_DODGE);
}

// Queues no run; HandleLanding does that once the runner is down.
void CharacterRendering::HandleJump() {
    // A jump out of a roll fades the roll clip out; the roll sequence sees it stop and ends the roll.
    CrossFade(Pick(Animations.Jump), CROSS_FADE_JUMP);
}

void CharacterRendering::HandleHangtime() {
    // A cross-fade here would push the roll clip out, and RollSequence takes a stopped clip as the
    // end of the roll.
    if (_rolling) return;
    CrossFade(Pick(*_hangtime), CROSS_FADE_HANGTIME);
}

void CharacterRendering::HandleLanding() {
    // The roll has already queued its own run, so neither the landing clip nor a second run is
    // wanted.
    if (_rolling) return;
    CrossFade(Pick(Animations.Land), CROSS_FADE_LAND);
    QueueRun(QUEUE_AFTER_LAND);
}

void CharacterRendering::HandleStumble(BasePlayer::StumbleType type, BasePlayer::StumbleHorizontalHit horizontal,
                                       BasePlayer::StumbleVerticalHit vertical) {
    using H = BasePlayer::StumbleHorizontalHit;
    using V = BasePlayer::StumbleVerticalHit;
    Game* game = _game.Get();
    // All conditions must hold for the fatal case. Without a game, or outside running mode, a
    // repeated stumble is handled like a first one.
    if (_character->IsStumbling() && game && game->CharacterState() && game->IsInRunningMode()) {
        // The second stumble of a window is the fatal one: a low hit, nothing else.
        CrossFade(Pick(Animations.HitLower), 0.0f);
        return;
    }
    const bool helmet = HelmetActive();
    // On a helmet the run returns almost at once, in 0.02 s against 0.4 s on foot.
    const float runFade = helmet ? 0.02f : 0.4f;
    switch (type) {
    case BasePlayer::StumbleType::Side:
        // On a helmet, in flight or on a spring jump the side clip is left out and only the stars
        // show. On foot, whatever is not a right-hand hit uses the left clip, a centre hit
        // included.
        if (!helmet && !(game && (game->IsInFlypackMode() || game->IsInSpringJumpMode()))) {
            CrossFade(Pick(horizontal == H::Right || horizontal == H::RightCorner ? Animations.StumbleRightSide
                                                                                    : Animations.StumbleLeftSide),
                      0.2f);
            if (!_character->IsJumping()) QueueRun(runFade);
        }
        SetStumbleActive(true);
        return;
    case BasePlayer::StumbleType::Bush:
        CrossFade(Pick(Animations.StumbleMix), 0.05f);
        QueueRun(0.5f);
        SetStumbleActive(true);
        return;
    case BasePlayer::StumbleType::Normal:
        break;
    }
    switch (horizontal) {
    case H::Left: CrossFade(Pick(helmet ? Animations.StumbleLeftCorner : Animations.StumbleLeftSide), 0.0f); break;
    case H::LeftCorner: CrossFade(Pick(Animations.StumbleLeftCorner), 0.0f); break;
    case H::RightCorner: CrossFade(Pick(Animations.StumbleRightCorner), 0.0f); break;
    case H::Right: CrossFade(Pick(helmet ? Animations.StumbleRightCorner : Animations.StumbleRightSide), 0.0f); break;
    case H::Center:
        // Upper and middle centre hits return early and so show no stars, unlike the other normal
        // stumbles.
        if (vertical == V::Upper || vertical == V::Middle) {
            CrossFade(Pick(vertical == V::Upper ? Animations.HitUpper : Animations.HitMid), 0.07f);
            QueueRun(runFade);
            return;
        }
        CrossFade(Pick(helmet ? Animations.StumbleMix : Animations.Stumble), 0.05f);
        QueueRun(0.5f);
        SetStumbleActive(true);
        return;
    }
    QueueRun(runFade);
    SetStumbleActive(true);
}

// Frame by frame:
//   start   mark rolling, cross-fade to the roll clip, queue a run, end time = now + roll time
//   each    when the end time has passed, the roll clip stopped, or the mark was cleared:
//           clear the mark and stand the body up (EndRoll)
engine::Routine CharacterRendering::RollSequence() {
    _rolling = true;
    _rollClip = Pick(Animations.Roll);
    // The roll lasts the runner's roll time; its clip is played to fit.
    const float length = _character ? _character->tuning.rollDuration : RunnerTuning{}.rollDuration;
    if (Has(_rollClip)) {
        // Scales the clip to the roll time: a 1.0 s clip in a 0.5 s roll plays at speed 2.
        if (engine::AnimationState* state = _animation->GetState(_rollClip)) state->speed = state->Length() / length;
        CrossFade(_rollClip, CROSS_FADE_ROLL);
        QueueRun(QUEUE_AFTER_ROLL);
    }
    // The deadline ends the roll even when the clip is missing, in which case the stopped-clip
    // test below never holds.
    _rollEndTime = engine::Time::GameTime() + length;
    for (;;) {
        // Waits a frame before the first test, so the clip just started is not judged in the same
        // frame.
        co_yield engine::Routine::NextFrame;
        const bool clipStopped = Has(_rollClip) && !_animation->IsPlaying(_rollClip);
        if (!_rolling || clipStopped || engine::Time::GameTime() >= _rollEndTime) break;
    }
    _rolling = false;
    // The body may have left the roll already, so it is told to stand up only if it still rolls.
    if (_character && _character->IsRolling()) _character->EndRoll();
}

// Does nothing without a roll, so callers need not check first. The routine is stopped as well as
// the mark cleared; left running, it would pass through its own ending on the next frame.
void CharacterRendering::EndRollNow() {
    if (!_rolling) return;
    _rolling = false;
    StopRoutine(_rollRoutine);
    _rollRoutine = 0;
    if (_character && _character->IsRolling()) _character->EndRoll();
}

} // namespace lanebound
