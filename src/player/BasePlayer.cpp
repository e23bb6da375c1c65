// The runner body: lanes, jump, roll, gravity, forward step, halo and impact classification.
#include "player/BasePlayer.h"

#include "player/Layers.h"
#include "player/RunnerGameLink.h"
#include "player/Speed.h"
#include "player/pMath.h"
#include "track/OnTriggerObject.h"
#include "track/Track.h"
#include "track/TrackPhysics.h"
#include "track/pickups/IPickup.h"
#include "track/pickups/PickupParticles.h"

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>

namespace lanebound {

namespace {
// The lane spacing and count of a scene without a track.
constexpr float DEFAULT_TRACK_SPACING = 20.0f;
constexpr int DEFAULT_NUMBER_OF_TRACKS = 3;
// Height the body is dropped from at a restart, so it settles on the ground.
constexpr float RESTART_DROP = 5.0f;
// The lift around the collider growth at the end of a roll, so the larger capsule does not start
// inside the ground.
constexpr float END_ROLL_LIFT = 2.0f;
} // namespace

BasePlayer::BasePlayer() = default;
BasePlayer::~BasePlayer() = default;

void BasePlayer::Awake() { LoadTuning(); }

// Reached from both Awake and Initialize; whichever comes first does the work, and the flag turns
// the later call into a no-op.
void BasePlayer::LoadTuning() {
    if (_tuningLoaded) return;
    _tuningLoaded = true;
    if (!tuningFile.empty()) tuning = RunnerTuning::Load(world(), tuningFile);
    // The body stands on its feet: both volumes reach from the ground to the body's height.
    const RunnerTuning::Body& body = tuning.body;
    // A centre at half the height puts the lower end at the object's origin: a height of 10 gives
    // centre 5 and a body from 0 to 10. GroundOrHitInRace relies on this when it sets the body on
    // top of an obstacle.
    const glm::vec3 standing(0.0f, body.height * 0.5f, 0.0f);
    if (!characterController) characterController = gameObject().GetComponent<engine::CharacterController>();
    if (characterController) {
        characterController->SetHeight(body.height);
        characterController->SetCenter(standing);
    }
    if (characterCollider) {
        characterCollider->SetRadius(body.radius);
        characterCollider->SetHeight(body.height);
        characterCollider->SetCenter(standing);
    }
}

// Fills in the collaborators that are still unset, subscribes to them and records the standing
// sizes. Collaborators assigned beforehand are kept. OnDisable clears the flag, so the next call
// subscribes afresh.
void BasePlayer::Initialize() {
    if (_initialized) return;
    _initialized = true;
    // Has to come before the sizes are read at the end, since it is what sets them.
    LoadTuning();
    if (!game) game = RunnerGameLink::Instance();
    if (!track) track = Track::Instance();
    layers = &Layers::Instance();
    if (game) {
        _isInGameHandle = game->IsInGame.OnChange.Subscribe([this](const bool& value) { DelegateIsInGame(value); });
        // Remembers whose event was subscribed to, so OnDisable unsubscribes from that object even
        // if `game` points elsewhere by then. The relay below is recorded for the same reason.
        _subscribedGame.Reset(game);
    }
    _squeezeHandle = squeezeCollider.OnChange.Subscribe([this](bool value) { DelegateSqueeze(value); });
    if (!characterController) characterController = gameObject().GetComponent<engine::CharacterController>();
    if (!speedModel) speedModel = gameObject().GetComponent<Speed>();
    if (!CharacterPickupParticleSystem) {
        CharacterPickupParticleSystem = gameObject().GetComponentInChildren<PickupParticles>(true);
    }
    if (characterCollider) {
        if (!characterColliderTrigger) {
            characterColliderTrigger = characterCollider->gameObject().GetComponent<OnTriggerObject>();
        }
        // The capsule's contacts reach the body only through a relay on the capsule's own object.
        if (!characterColliderTrigger) {
            characterColliderTrigger = &characterCollider->gameObject().AddComponent<OnTriggerObject>();
        }
        if (characterColliderTrigger) {
            _enterHandle = characterColliderTrigger->OnEnter.Subscribe(
                [this](engine::Collider& other) { OnCharacterColliderEnter(other); });
            _exitHandle = characterColliderTrigger->OnExit.Subscribe(
                [this](engine::Collider& other) { OnCharacterColliderExit(other); });
            _stayHandle = characterColliderTrigger->OnStay.Subscribe(
                [this](engine::Collider& other) { OnCharacterColliderStay(other); });
            _subscribedRelay.Reset(characterColliderTrigger);
        }
        // DelegateSqueeze puts these values back when a squeeze ends, so they have to describe the
        // standing body.
        characterColliderCenter = characterCollider->Center();
        characterColliderHeight = characterCollider->Height();
    }
    if (characterController) {
        characterControllerCenter = characterController->Center();
        characterControllerHeight = characterController->Height();
    }
}

void BasePlayer::OnDisable() {
    if (RunnerGameLink* subscribed = _subscribedGame.Get()) subscribed->IsInGame.OnChange.Unsubscribe(&_isInGameHandle);
    squeezeCollider.OnChange.Unsubscribe(&_squeezeHandle);
    if (OnTriggerObject* relay = _subscribedRelay.Get()) {
        relay->OnEnter.Unsubscribe(&_enterHandle);
        relay->OnExit.Unsubscribe(&_exitHandle);
        relay->OnStay.Unsubscribe(&_stayHandle);
    }
    _subscribedGame.Reset();
    _subscribedRelay.Reset();
    // Enabling again must subscribe again.
    _initialized = false;
}

void BasePlayer::Restart() {
    trackIndex = trackIndexTarget = initialTrackIndex;
    // A lane coordinate, not a world x; TrackPosition turns it into a place in the world.
    x = TrackXOf(trackIndex);
    z = 0.0f;
    trackIndexPosition = static_cast<float>(trackIndex);
    trackMovement = trackMovementNext = 0;
    // A roll cut short by the restart does not reach EndRoll, so its hold on the squeeze is
    // dropped here.
    squeezeCollider.Clear();
    transform().SetPosition(TrackPosition(x, 0.0f) + glm::vec3(0.0f, RESTART_DROP, 0.0f));
    if (characterController) characterController->Move({0.0f, -RESTART_DROP, 0.0f});
    verticalSpeed = 0.0f;
    inAirJump = false;
    isJumping = false;
    jumpHeight = tuning.jumpHeightNormal;
    isRolling = false;
    IsGrounded = false;
    lastGroundedY = 0.0f;
    if (speedModel) speedModel->Intro();
}

// ---- Lanes -------------------------------------------------------------------------------------

void BasePlayer::ChangeTrack(int movement, float duration) {
    // The state handed over carries only the movement under way, from which RunnerStep decides
    // whether the swipe has to wait. A waiting swipe is kept in trackMovementNext, which the
    // running change looks at when it arrives; otherwise the change starts at once.
    RunnerState lanes;
    lanes.trackMovement = trackMovement;
    if (RunnerStep::QueueLaneChange(lanes, movement)) {
        trackMovementNext = lanes.trackMovementNext;
        return;
    }
    ForceChangeTrack(movement, duration);
}

// Replaces a change under way without waiting for it. The new one takes over the present x and
// lean, so the body turns round where it is. Every other routine running on this component is
// stopped as well.
void BasePlayer::ForceChangeTrack(int movement, float duration) {
    StopAllRoutines();
    StartRoutine(ChangeTrackCoroutine(movement, duration));
}

//   call frame   direction, target lane and start values taken; a blocked move stumbles and ends;
//                otherwise OnChangeTrack, then the first step (f advanced by this frame's time)
//   each frame   f advanced; lane coordinate, x and lean follow f
//   f > 1        (the frame after) the lane is reached; a queued change runs on at once
engine::Routine BasePlayer::ChangeTrackCoroutine(int move, float duration) {
    trackMovement = move;
    trackMovementNext = 0;
    // Counted from the target, because trackIndex changes only on arrival: a runner on the way
    // from lane 1 to lane 2 who is sent back with -1 gets 2 - 1 = 1.
    const int newTrackIndex = trackIndexTarget + move;
    const float startX = x;
    const float endX = TrackXOf(newTrackIndex);
    const float dir = newTrackIndex - trackIndexTarget >= 0 ? 1.0f : -1.0f;
    const float startRotation = characterRotation;
    if (RunnerStep::IsOffTrack(newTrackIndex, NumberOfTracks())) {
        // trackMovement keeps the refused direction: more swipes that way are only queued.
        HandleStumble(StumbleType::Side, newTrackIndex < 0 ? StumbleHorizontalHit::Left : StumbleHorizontalHit::Right,
                      StumbleVerticalHit::Middle, "side");
        co_return;
    }
    NotifyOnChangeTrack(move >= 0 ? OnChangeTrackDirection::Right : OnChangeTrackDirection::Left);
    // Starts from the fractional lane position, so a change that cuts off another continues from
    // between the lanes.
    LaneChange change = RunnerStep::StartLaneChange(trackIndexPosition, newTrackIndex, duration);
    trackIndexTarget = newTrackIndex;
    for (;;) {
        const float f = RunnerStep::AdvanceLaneChange(change, engine::Time::DeltaTime());
        trackIndexPosition = RunnerStep::LanePosition(change);
        x = pMath::ClampedLerp(startX, endX, f);
        // The first term leans the body to the side of the move, with `dir` as its sign. The
        // second fades out the lean left over when this change began, so that cutting off another
        // change does not make the body snap upright.
        characterRotation = pMath::Bell(f) * dir * characterAngle + pMath::ClampedLerp(startRotation, 0.0f, f);
        if (characterRoot) characterRoot->SetLocalEulerAngles({0.0f, characterRotation, 0.0f});
        co_yield engine::Routine::NextFrame;
        // Tested after the yield, so the step that takes f past 1 still has its frame: x stands at
        // endX for that frame's move before the lane counts as reached.
        if (f > 1.0f) break;
    }
    trackIndex = newTrackIndex;
    trackMovement = 0;
    if (trackMovementNext != 0) co_await ChangeTrackCoroutine(move, duration);
}

// ---- Vertical motion ---------------------------------------------------------------------------

RunnerState BasePlayer::MotionState() const {
    // A copy for RunnerStep's functions to work on. Changes they make to it reach the body only
    // where the caller copies a field back.
    RunnerState state;
    state.verticalSpeed = verticalSpeed;
    state.isJumping = isJumping;
    state.isFalling = isFalling;
    state.isRolling = isRolling;
    state.inAirJump = inAirJump;
    return state;
}

// Works out from the present state whether a jump in the air is allowed, then leaves the rest to
// the form below.
void BasePlayer::Jump() { Jump(RunnerStep::CanJumpInAir(tuning, MotionState())); }

// RunnerStep::Jump makes the decision and this method carries it out. TakeOff launches the body,
// Held only notes the wish in inAirJump for CheckInAirJump, and Refused changes nothing.
void BasePlayer::Jump(bool canJump) {
    const bool grounded = characterController && characterController->IsGrounded();
    RunnerState state = MotionState();
    switch (RunnerStep::Jump(tuning, state, grounded, canJump, jumpHeight)) {
    case RunnerStep::JumpResult::TakeOff:
        isFalling = false;
        isJumping = true;
        IsGrounded = false;
        NotifyOnJump();
        // Set after the event, so a listener of OnJump still reads the old speed, and a speed
        // written by a listener is replaced here.
        verticalSpeed = state.verticalSpeed;
        break;
    case RunnerStep::JumpResult::Held: inAirJump = true; break;
    case RunnerStep::JumpResult::Refused: break;
    }
}

// Redeems a jump asked for in mid-air as soon as the controller touches the ground. The flag is
// cleared after Jump(), which may set it again, so one request gets one attempt.
void BasePlayer::CheckInAirJump() {
    if (characterController && characterController->IsGrounded() && inAirJump) {
        Jump();
        inAirJump = false;
    }
}

void BasePlayer::Roll() { Roll(false); }

// A refused roll returns before anything is touched: no squeeze, no speed change and no event.
// Otherwise the body registers itself as a holder of the squeeze, and EndRoll has to remove that
// same holder.
void BasePlayer::Roll(bool transitionFromHeight) {
    RunnerState state = MotionState();
    if (!RunnerStep::Roll(tuning, state, transitionFromHeight, jumpHeight)) return;
    squeezeCollider.Add(this);
    verticalSpeed = state.verticalSpeed;
    isRolling = true;
    NotifyOnRoll();
}

void BasePlayer::EndRoll() {
    // Read once, so the lift and the lowering happen both or not at all.
    const bool moves = characterController && characterController->IsActiveAndEnabled();
    if (moves) characterController->Move({0.0f, END_ROLL_LIFT, 0.0f});
    squeezeCollider.Remove(this);
    // A little further down than up: a move that ends exactly at rest on the ground does not touch
    // it, and the body would count as airborne for a frame (a false hang time after every roll).
    if (moves) characterController->Move({0.0f, -(END_ROLL_LIFT + characterController->skinWidth), 0.0f});
    isRolling = false;
}

// Handles the landing first and the fall second, because a landing can change the speed the fall
// starts from. RunnerStep decides on copies of the state; the flags are set and the events raised
// here.
void BasePlayer::ApplyGravity() {
    const bool grounded = characterController && characterController->IsGrounded();
    RunnerState state = MotionState();
    const RunnerStep::Contact contact = RunnerStep::Land(state, grounded);
    if (contact != RunnerStep::Contact::None) {
        verticalSpeed = state.verticalSpeed;
        IsGrounded = true;
        // Any other contact only takes over the speed and marks the body grounded. The jump and
        // fall flags and the landing event belong to a real landing.
        if (contact == RunnerStep::Contact::Landed) {
            isJumping = false;
            isFalling = false;
            IsGrounded = true;
            NotifyOnLanding();
        }
    }
    // The landing's listeners may have moved the body on (a jump out of the water).
    state = MotionState();
    const bool startsFalling = RunnerStep::Fall(tuning, state, grounded, isStairing(), engine::Time::DeltaTime());
    verticalSpeed = state.verticalSpeed;
    if (startsFalling) {
        isFalling = true;
        // Listeners find isFalling already set, while IsGrounded is cleared only after they
        // return.
        NotifyOnHangtime();
        IsGrounded = false;
    }
}

// Joins the vertical rise with the way to the next track position into a single move. At speed 100
// and a frame of 0.02 s the target lies 2 units further along z, at the x that the lane change has
// reached. Since the way is measured from the body's actual place, a sideways push is corrected
// too.
void BasePlayer::MoveForward() {
    const float dt = engine::Time::DeltaTime();
    const glm::vec3 p = transform().Position();
    const glm::vec3 vertical(0.0f, RunnerStep::Rise(MotionState(), isStairing(), dt), 0.0f);
    const float forward = speedModel ? speedModel->currentSpeed : 0.0f;
    const glm::vec3 target = TrackPosition(x, z + forward * dt);
    // The body's height is left out of the difference; with it, each frame would pull the body
    // back to the track's level and undo a jump.
    const glm::vec3 delta = target - glm::vec3(p.x, 0.0f, p.z);
    if (characterController && characterController->IsActiveAndEnabled()) {
        characterController->Move(vertical + delta);
    } else {
        // Without an active controller the body follows only the lane and the track; the rise is
        // not applied.
        transform().SetPosition(p + delta);
    }
    // Read back from the body, because an obstacle can stop the controller short of the target.
    // Adding up the wished distance instead would let z run ahead of the runner.
    z = transform().Position().z;
    // `p` was taken before the move, so this is the height at which the frame began.
    if (characterController && characterController->IsGrounded()) lastGroundedY = p.y;
}

// Switches both volumes between the rolling sizes from the tuning and the standing sizes recorded
// by Initialize. While squeezed, the centres keep only their standing z.
void BasePlayer::DelegateSqueeze(bool squeezed) {
    if (squeezed) {
        const RunnerTuning::Body& body = tuning.body;
        if (characterController) {
            characterController->SetHeight(body.rollingHeight);
            characterController->SetCenter({0.0f, body.rollingControllerCenterY, characterControllerCenter.z});
        }
        if (characterCollider) {
            characterCollider->SetHeight(body.rollingHeight);
            characterCollider->SetCenter({0.0f, body.rollingTriggerCenterY, characterColliderCenter.z});
        }
        return;
    }
    if (characterController) {
        characterController->SetHeight(characterControllerHeight);
        characterController->SetCenter(characterControllerCenter);
    }
    if (characterCollider) {
        characterCollider->SetHeight(characterColliderHeight);
        characterCollider->SetCenter(characterColliderCenter);
    }
}

// Acts only when a run ends. It lifts what may have been switched off during the run, the
// controller and the contacts. A lane change stopped here leaves trackMovement set; Restart clears
// it.
void BasePlayer::DelegateIsInGame(bool isInGame) {
    if (isInGame) return;
    StopAllRoutines();
    if (characterController) characterController->SetEnabled(true);
    stopColliding = false;
}

// ---- Stumble and halo --------------------------------------------------------------------------

void BasePlayer::HandleStumble(StumbleType, StumbleHorizontalHit, StumbleVerticalHit, const std::string&) {}

// A hit during a halo only refills haloTime, which the running StopHalo counts down. With a
// haloDuration of 2 s and a second hit after 1.5 s, the halo lasts 3.5 s, with one routine and one
// start event.
void BasePlayer::HandleOnHalo(engine::Collider* collider) {
    haloTime = haloDuration;
    if (ishaloing) return;
    ishaloing = true;
    // On Game, so that stopping the body's sequences (a lane change) does not end the halo.
    RunnerGameLink* haloOwner = RunnerGameLink::Instance();
    engine::Component* owner = haloOwner ? static_cast<engine::Component*>(haloOwner) : this;
    owner->StartRoutine(StopHalo());
    NotifyOnHaloStart(collider ? &collider->gameObject() : nullptr);
}

engine::Routine BasePlayer::StopHalo() {
    // The halo may outlive the body on Game; a freed body ends it silently.
    std::weak_ptr<const void> alive = LifeToken();
    // The token has to be tested before haloTime, which is a member and must not be read once the
    // body is freed. The loop can end for either reason, hence the second test below.
    while (!alive.expired() && haloTime > 0.0f) {
        haloTime -= engine::Time::DeltaTime();
        co_yield engine::Routine::NextFrame;
    }
    if (alive.expired()) co_return;
    ishaloing = false;
    if (speedModel) speedModel->DeactivateHalo();
    NotifyOnHaloEnd();
}

void BasePlayer::NotifyPickup(IPickup* pickup) {
    if (pickup) pickup->NotifyPickup(CharacterPickupParticleSystem);
}

// ---- Impact classification ---------------------------------------------------------------------

bool BasePlayer::RunnerBounds(glm::vec3& min, glm::vec3& max) const {
    // Prefers the trigger capsule and falls back to the controller. With neither, the result is
    // false and min and max are left unset, so callers must check it; the impact tests then answer
    // Middle.
    const engine::Collider* source = characterCollider;
    if (!source) source = characterController;
    if (!source) return false;
    const engine::Bounds b = source->WorldBounds();
    min = b.Min();
    max = b.Max();
    return true;
}

// The middle of the stretch the runner and the obstacle share along one axis.
float BasePlayer::OverlapMiddle(const glm::vec3& runnerMin, const glm::vec3& runnerMax, const engine::Bounds& obstacle,
                                int axis) {
    // A runner from 8 to 12 and an obstacle from 10 to 20 share 10 to 12, which gives 11. If they
    // do not overlap, the result is the middle of the gap.
    const float lo = std::max(runnerMin[axis], obstacle.Min()[axis]);
    const float hi = std::min(runnerMax[axis], obstacle.Max()[axis]);
    return (lo + hi) * 0.5f;
}

// Tells which part of the obstacle's width was hit, so Left and Right are the obstacle's sides.
// The edge bands are a share of ColliderTrackWidth, whatever the obstacle's width: with 10 the
// band is 3.3, and an obstacle 20 wide gives Left below 3.3, Right above 16.7 and Middle between.
BasePlayer::ImpactX BasePlayer::GetImpactX(const engine::Collider& collider) const {
    glm::vec3 bMin, bMax;
    if (!RunnerBounds(bMin, bMax)) return ImpactX::Middle;
    const engine::Bounds o = collider.WorldBounds();
    const double c = static_cast<double>(OverlapMiddle(bMin, bMax, o, 0) - o.Min().x);
    const double e = static_cast<double>(ColliderTrackWidth) * 0.33;
    // Tested first, so Right wins where the bands overlap on a narrow obstacle: with a band of 3.3
    // and a width of 5, the limit is 1.7 and c = 2 is Right.
    if (c > static_cast<double>(o.size.x) - e) return ImpactX::Right;
    if (c >= e) return ImpactX::Middle;
    return ImpactX::Left;
}

// Measured on the runner's height, unlike GetImpactX. For a runner from 0 to 10, an obstacle from
// 0 to 4 has its shared middle at 2, so r = 0.2 and Lower; one from 7 to 20 gives 8.5, so 0.85 and
// Upper. A runner without height counts as Middle.
BasePlayer::ImpactY BasePlayer::GetImpactY(const engine::Collider& collider) const {
    glm::vec3 bMin, bMax;
    if (!RunnerBounds(bMin, bMax)) return ImpactY::Middle;
    const engine::Bounds o = collider.WorldBounds();
    const float height = bMax.y - bMin.y;
    const float r = height > 0.0f ? (OverlapMiddle(bMin, bMax, o, 1) - bMin.y) / height : 0.5f;
    if (r < 0.33f) return ImpactY::Lower;
    if (r < 0.66f) return ImpactY::Middle;
    return ImpactY::Upper;
}

// Compares the body's position, not its bounds, with the obstacle's ends. With a corner tolerance
// of 15, an obstacle from 0 to 40 gives Before below 15, Middle from 15 to 25 and After beyond.
// One from 0 to 20 uses half its depth at the back, so After starts beyond 10.
BasePlayer::ImpactZ BasePlayer::GetImpactZ(const engine::Collider& collider) const {
    const float pz = transform().Position().z;
    const engine::Bounds o = collider.WorldBounds();
    const float depth = o.Max().z - o.Min().z;
    const float backTolerance = depth > 30.0f ? stumbleCornerTolerance : depth * 0.5f;
    if (pz > o.Max().z - backTolerance) return ImpactZ::After;
    // The front test always uses the corner tolerance, so a shallow obstacle never gives Middle.
    if (pz >= o.Min().z + stumbleCornerTolerance) return ImpactZ::Middle;
    return ImpactZ::Before;
}

// ---- Geometry ----------------------------------------------------------------------------------

float BasePlayer::TrackXOf(int lane) const {
    return track ? track->GetTrackX(lane) : DEFAULT_TRACK_SPACING * static_cast<float>(lane);
}

glm::vec3 BasePlayer::TrackPosition(float laneX, float alongZ) const {
    // Without a track, the coordinates 0, 20 and 40 of lanes 0 to 2 become x = -20, 0 and 20,
    // which centres the middle lane.
    return track ? track->GetPosition(laneX, alongZ) : glm::vec3(laneX - DEFAULT_TRACK_SPACING, 0.0f, alongZ);
}

int BasePlayer::NumberOfTracks() const { return track ? track->numberOfTracks : DEFAULT_NUMBER_OF_TRACKS; }

// During a lane change this is still the lane being left, since trackIndex moves on only at
// arrival.
float BasePlayer::GetTrackX() const { return TrackPosition(TrackXOf(trackIndex), 0.0f).x; }

glm::vec3 BasePlayer::Position() const { return transform().Position(); }

// ---- Events ------------------------------------------------------------------------------------

void BasePlayer::NotifyOnChangeTrack(OnChangeTrackDirection direction) { OnChangeTrack.Invoke(direction); }
void BasePlayer::NotifyOnCriticalHit(CriticalHitType type) { OnCriticalHit.Invoke(type); }
void BasePlayer::NotifyOnHangtime() { OnHangtime.Invoke(); }
void BasePlayer::NotifyOnJump() { OnJump.Invoke(); }
void BasePlayer::NotifyOnLanding() { OnLanding.Invoke(transform()); }
void BasePlayer::NotifyOnRoll() { OnRoll.Invoke(); }
void BasePlayer::NotifyOnStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                                 const std::string& colliderName) {
    OnStumble.Invoke(type, horizontal, vertical, colliderName);
}
// `hit` is null when the halo was started without a collider.
void BasePlayer::NotifyOnHaloStart(engine::GameObject* hit) { OnHaloStart.Invoke(hit); }
void BasePlayer::NotifyOnHaloEnd() { OnHaloEnd.Invoke(); }

// Has to be asked before GroundOrHitInRace, which uses `layers` unchecked. Until Initialize has
// set it, every contact is ignored.
bool BasePlayer::IgnoredInRace(const engine::Collider& collider) const {
    const int layer = collider.gameObject().Layer();
    return stopColliding || !layers || layer == layers->KeepOnHelmet || layer == layers->Character;
}

// Returns true when the contact has been dealt with, and false for a trigger outside the Default
// layer, which is left to the caller. A Default trigger marks the body grounded only if the
// controller agrees.
bool BasePlayer::GroundOrHitInRace(engine::Collider& collider) {
    if (collider.gameObject().Layer() == layers->Default) {
        if (collider.IsTrigger() && characterController && characterController->IsGrounded()) IsGrounded = true;
        return true;
    }
    if (collider.IsTrigger()) return false;
    HandleOnHalo(&collider);
    // What a race hit does not knock away (trains and structures) is got past, or the runner
    // would stand against it for ever: a lane change goes back into the lane it came from, a
    // runner running into it is lifted on top of it.
    if (collider.gameObject().Layer() != TrackPhysics::PRIORITY_LAYER) return true;
    if (trackMovement != 0) {
        // From lane 1 towards 2, trackMovement is 1 and the target 2, so the reversed move aims at
        // lane 1 again.
        ForceChangeTrack(-trackMovement, RACE_BOUNCE_DURATION);
    } else {
        const glm::vec3 p = transform().Position();
        // The origin is at the feet, so with a top at 12 they are put at 13, clear of the surface.
        // x and z stay, and the run goes on from there.
        transform().SetPosition({p.x, collider.WorldBounds().Max().y + 1.0f, p.z});
    }
    return true;
}

} // namespace lanebound
