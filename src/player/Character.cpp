// The player's runner: lifecycle, the runner's limits on moves, stumbles and critical hits, and
// the contact rules of the endless run and of the race, and the positioning duties.
#include "player/Character.h"

#include "missions/TasksManager.h"
#include "player/CharacterCamera.h"
#include "player/CharacterModel.h"
#include "player/Layers.h"
#include "player/ReviveLink.h"
#include "player/RunnerGameLink.h"
#include "player/RunnerTrackLink.h"
#include "player/RunningStateLink.h"
#include "player/Speed.h"
#include "player/pMath.h"
#include "track/Track.h"
#include "track/TrackPhysics.h"
#include "track/TrackPiece.h"
#include "track/pickups/IPickup.h"

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace lanebound {

namespace {
// Pickup height bands: high (flights), ordinary, below the track (subways).
constexpr float HIGH_BAND = 70.0f;
// The comparison is strict, so a runner at exactly 20 does not count as above ground.
constexpr float ABOVE_GROUND_HEIGHT = 20.0f;
// A bounce back into the lane the runner came from.
constexpr float BOUNCE_DURATION = 0.5f;
// Replaces the half-second bounce for side hits on the tutorial track. Corner bounces keep
// BOUNCE_DURATION there too.
constexpr float TUTORIAL_BOUNCE_DURATION = 0.2f;
constexpr float BOUNDS_WALL_DURATION = 0.2f;
// The hop over an obstacle at foot height, and the helmet's lift out of the water.
constexpr float LOW_HIT_HOP_HEIGHT = 8.0f;
constexpr float WATER_JUMP_HEIGHT = 60.0f;
// Lanes the one-way rule assumes: 20 apart with the middle lane at x = 0.
constexpr float ONEWAY_LANE_WIDTH = 20.0f;
} // namespace

Character* Character::Instance() {
    static engine::InstanceCache<Character> cache;
    return cache.Get();
}

// Tags are matched exactly. EnterEndless relies on None for other tags, so that a plain trigger
// does not overwrite the remembered obstacle.
Character::ObstacleType Character::ObstacleTypeByTag(const std::string& tag) {
    if (tag == "JumpHighBarrier") return ObstacleType::JumpHighBarrier;
    if (tag == "JumpTrain") return ObstacleType::JumpTrain;
    if (tag == "RollBarrier") return ObstacleType::RollBarrier;
    if (tag == "JumpBarrier") return ObstacleType::JumpBarrier;
    return ObstacleType::None;
}

// Applied to lastHitTag by NotifyCriticalHit, so a new deadly obstacle needs its tag here or its
// hit is reported as None.
BasePlayer::CriticalHitType Character::CriticalHitTypeByTag(const std::string& tag) {
    if (tag == "HitTrain" || tag == "HitBarrier") return CriticalHitType::HitObstacle;
    if (tag == "HitMovingTrain") return CriticalHitType::MovingTrain;
    if (tag == "FallIntoWater") return CriticalHitType::FallIntoWater;
    return CriticalHitType::None;
}

Character::Character() = default;
// The track must never keep a view of a freed runner.
Character::~Character() {
    // The address is compared first, so a runner that goes away late does not remove the link a
    // newer runner has installed.
    if (_trackLink && &TrackLinks::Runner() == _trackLink.get()) TrackLinks::SetRunner(nullptr);
}

void Character::Initialize() {
    // A second pass would subscribe to the revive and speed events again and overwrite the handles
    // needed to unsubscribe.
    if (IsInitialized()) return;
    BasePlayer::Initialize();
    // Just the references left null are looked up; those already assigned are kept.
    if (!running) running = RunningStateLink::Instance();
    if (!revive) revive = ReviveLink::Instance();
    if (!characterCamera) characterCamera = CharacterCamera::Instance();
    if (revive) {
        _reviveHandle = revive->OnRevive.Subscribe([this] { HandleRevive(); });
        // Remembers the object actually subscribed to. The public field may point elsewhere by the
        // time OnDisable unsubscribes.
        _subscribedRevive.Reset(revive);
    }
    if (!_trackLink) _trackLink = std::make_unique<RunnerTrackLink>(*this);
    TrackLinks::SetRunner(_trackLink.get());
    if (speedModel) {
        // Passes speed changes on to the track's side. The callback uses _trackLink without a
        // check, so the link must exist before this subscription.
        _speedChangedHandle = speedModel->OnSpeedChanged.Subscribe([this](float s) { _trackLink->OnSpeedChanged.Invoke(s); });
        _subscribedSpeed.Reset(speedModel);
    }
}

void Character::OnDisable() {
    if (ReviveLink* subscribed = _subscribedRevive.Get()) subscribed->OnRevive.Unsubscribe(&_reviveHandle);
    if (Speed* subscribed = _subscribedSpeed.Get()) subscribed->OnSpeedChanged.Unsubscribe(&_speedChangedHandle);
    _subscribedRevive.Reset();
    _subscribedSpeed.Reset();
    BasePlayer::OnDisable();
}

// Withdraws the link as soon as the object is destroyed. The destructor repeats the test for a
// runner that is freed without this call, and finds nothing to do otherwise.
void Character::OnDestroy() {
    if (_trackLink && &TrackLinks::Runner() == _trackLink.get()) TrackLinks::SetRunner(nullptr);
}

void Character::Restart() {
    BasePlayer::Restart();
    isStumbling = false;
    // The end events go out whether or not an effect was running, so listeners must accept an end
    // without a start.
    OnSprintEnd.Invoke();
    OnSpeedUpEnd.Invoke();
    isInSprint = false;
    NotifyOnHaloEnd();
    ishaloing = false;
    const float now = engine::Time::GameTime();
    sameLaneTimeStamp = now;
    // The sets hold raw collider pointers from the finished run. They are emptied together with
    // their flags, because a flag must mean that its set is not empty.
    subwayColliders.clear();
    underpassColliders.clear();
    metWhileUntouchable.clear();
    onewayColliders.clear();
    isInsideSubway = isInsideUnderpass = isInOneway = false;
    onewayId = -1;
    OnTrackPiece = nullptr;
    // With the defaults, a restart at 100 s allows the first look-back after 110 s. Later ones are
    // spaced by backRunInterval.
    nextTimeCanBackRun = now + backRunStartTime;
    CharacterModel* model = gameObject().GetComponentInChildren<CharacterModel>(true);
    if (!model) model = CharacterModel::Instance();
    if (model) model->ResetAutoReviveCount();
    trainJumpFromGround = trainJumpSawTrain = _passedTrainThisJump = false;
}

// ---- Modes -------------------------------------------------------------------------------------

bool Character::InRace() const { return game && game->IsInRaceGame(); }
// False without a game, like the other mode queries here, so callers need no null check of their
// own.
bool Character::InFlypack() const { return game && game->IsInFlypackMode(); }
bool Character::InSpringJump() const { return game && game->IsInSpringJumpMode(); }
bool Character::HelmetActive() const { return game && game->HelmetActive(); }
bool Character::OnTutorialTrack() const { return track && track->IsRunningOnTutorialTrack(); }

bool Character::isStairing() const { return running && running->inStair; }

bool Character::IsAboveGround() const { return Position().y > ABOVE_GROUND_HEIGHT; }

bool Character::IsRunningOnGround() const {
    return running && running->currentRunPosition == RunningStateLink::RunPositions::ground;
}

// ---- Moves -------------------------------------------------------------------------------------

void Character::ChangeTrack(int movement, float duration) {
    // Reports the stay that is ending in whole seconds, so 7.9 s counts as 7, and must do so
    // before the time stamp is renewed. Bounces off walls and side hits come through here as well,
    // so they also restart the same-lane time.
    const float now = engine::Time::GameTime();
    TasksManager& missions = TasksManager::Instance();
    missions.PlayerDidThis(TaskTarget::StayInOneLane, static_cast<int>(now - sameLaneTimeStamp));
    missions.RemoveProgressForThis(TaskTarget::StayInOneLane);
    sameLaneTimeStamp = now;
    BasePlayer::ChangeTrack(movement, duration);
}

engine::Routine Character::ChangeTrackCoroutine(int move, float duration) {
    if (isInOneway) {
        // A one-way passage keeps the runner in its lane; only a runner aiming elsewhere stumbles.
        if (onewayId < trackIndexTarget) {
            // Passage lane 1 with target lane 2 means the runner pushes against the wall on its
            // right. Target lane 0 gives the left stumble below.
            HandleStumble(StumbleType::Side, StumbleHorizontalHit::Right, StumbleVerticalHit::Middle, "side");
        } else if (onewayId > trackIndexTarget) {
            HandleStumble(StumbleType::Side, StumbleHorizontalHit::Left, StumbleVerticalHit::Middle, "side");
        }
        // Ending here skips the base movement, which is what holds the runner in the passage.
        co_return;
    }
    co_await BasePlayer::ChangeTrackCoroutine(move, duration);
}

void Character::Jump() {
    if (isInsideUnderpass || isStairing()) return;
    const bool fromHeight = running && running->transitionFromHeight;
    const bool canJump = RunnerStep::CanJumpInAir(tuning, MotionState()) && !fromHeight;
    // The earlier state is kept because the base call may refuse the jump. Comparing before and
    // after tells a jump that really began from one already in progress.
    const bool wasJumping = isJumping;
    const bool grounded = characterController && characterController->IsGrounded();
    BasePlayer::Jump(canJump);
    // Arms the jump-over-train detection only for a fresh jump from the ground itself. A jump that
    // starts on a train's roof must not count as jumping over that train.
    if (isJumping && !wasJumping && grounded && IsRunningOnGround()) {
        trainJumpFromGround = true;
        trainJumpSawTrain = false;
        _passedTrainThisJump = false;
        // Set to the current position, so the first airborne sample is due at once and the spacing
        // counts from there.
        trainJumpNextSampleZ = z;
    }
}

void Character::Roll() { BasePlayer::Roll(running && running->transitionFromHeight); }

void Character::NotifyOnLanding() {
    BasePlayer::NotifyOnLanding();
    TasksManager::Instance().OnChangeIsCharacterOnGround(transform().LocalPosition().y);
    LandTrainJump();
}

// Sets the jump state directly instead of calling Jump, so the underpass and stair limits do not
// apply and the train detection is not armed.
void Character::OnJumpFromWater() {
    isFalling = false;
    isJumping = true;
    verticalSpeed = CalculateJumpVerticalSpeed(WATER_JUMP_HEIGHT);
}

// Leaves the subway without waiting for exits. A late exit of a forgotten collider finds nothing
// to erase and does not touch the flag.
void Character::ForceLeaveSubway() {
    subwayColliders.clear();
    isInsideSubway = false;
}

// onewayId keeps its last value, which does no harm because ChangeTrackCoroutine reads it only
// while isInOneway is set.
void Character::ResetOneway() {
    onewayColliders.clear();
    isInOneway = false;
}

// ---- Stumbles and critical hits ----------------------------------------------------------------

void Character::HandleStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                              const std::string& colliderName) {
    if (InRace() || InFlypack() || InSpringJump()) return;
    // Raised before the window opens, so a listener sees whether this is a second stumble.
    NotifyOnStumble(type, horizontal, vertical, colliderName);
    StartStumble();
}

void Character::StartStumble() {
    isStumbling = true;
    // On Game, so stopping the body's sequences (a lane change) does not end the window.
    RunnerGameLink* owner = RunnerGameLink::Instance();
    if (owner) {
        owner->StartRoutine(StumbleDecay());
    } else {
        // Without the game object the window runs on the runner, where stopping the runner's own
        // routines ends it early.
        StartRoutine(StumbleDecay());
    }
}

// Every stumble opens its own window; an earlier window may end the stumbling state first.
engine::Routine Character::StumbleDecay() {
    // The routine can run on another object and outlive the runner. The token is taken before the
    // wait and tested before any member is touched again.
    std::weak_ptr<const void> alive = LifeToken();
    // With a decay time of 5 s, stumbles at 0 s and 3 s open two windows. The first clears the
    // state at 5 s, and the second raises OnEndStumble again at 8 s.
    co_await engine::WaitForSeconds(stumbleDecayTime);
    if (alive.expired()) co_return;
    OnEndStumble.Invoke();
    isStumbling = false;
}

// Does not cancel a window that is still waiting. That StumbleDecay raises OnEndStumble once more
// when its time is up, so listeners must tolerate repeats.
void Character::StopStumble() {
    OnEndStumble.Invoke();
    isStumbling = false;
}

// Tells the listeners only; isStumbling stays as it is, unlike in StopStumble.
void Character::HandleEndStumble() { OnEndStumble.Invoke(); }

// The kind comes from lastHitTag, so a caller must store the tag of the current obstacle before
// calling this.
void Character::NotifyCriticalHit() { NotifyOnCriticalHit(CriticalHitTypeByTag(lastHitTag)); }

// Chooses between the rescue and the crash event. The critical hit itself is raised separately by
// the caller, with or without a helmet.
void Character::HitByTrainSequence() {
    if (HelmetActive()) {
        OnJumpIfHitByTrain.Invoke();
    } else {
        OnHitByTrain.Invoke();
    }
}

// A helmet raises the same rescue event as a train hit, so its listeners cannot tell water from a
// train by the event alone.
void Character::FallIntoWater() {
    if (HelmetActive()) {
        OnJumpIfHitByTrain.Invoke();
    } else {
        OnFallIntoWater.Invoke();
    }
}

// ---- Race effects ------------------------------------------------------------------------------

void Character::HandleSpeedupStart() {
    if (speedModel) speedModel->ActivateHighSpeedInfo(false);
    OnSpeedUpStart.Invoke();
}

// The end event waits for the speed model's callback, so without a speed model no end is reported,
// although the start is.
void Character::HandleSpeedupEnd() {
    if (!speedModel) return;
    std::weak_ptr<const void> alive = LifeToken();
    // The callback may come after the runner is gone, so it carries the life token and checks it
    // before using this.
    speedModel->DeactivateHighSpeedInfo([this, alive] {
        if (!alive.expired()) OnSpeedUpEnd.Invoke();
    });
}

void Character::HandleSprintStart() {
    if (speedModel) speedModel->ActivateSprintSpeed();
    OnSprintStart.Invoke();
    isInSprint = true;
}

void Character::HandleSprintEnd() {
    if (!speedModel) return;
    std::weak_ptr<const void> alive = LifeToken();
    // isInSprint stays true until the speed model calls back. Until then speed zones are still
    // ignored as during the sprint.
    speedModel->DeactivateSprintSpeed([this, alive] {
        if (alive.expired()) return;
        OnSprintEnd.Invoke();
        isInSprint = false;
    });
}

void Character::HandleOnHalo(engine::Collider* collider) {
    BasePlayer::HandleOnHalo(collider);
    if (speedModel) speedModel->ActivateHalo();
    // A hit ends the energy sprint (the race screen's sprint button would do the same).
    if (isInSprint) HandleSprintEnd();
    // The halo and the speed effects apply even without a collider; only knocking the obstacle
    // away needs one.
    if (!collider) return;
    engine::GameObject& obstacle = collider->gameObject();
    // Structure pieces on this layer stay in place; other obstacles are switched off through the
    // track piece that owns them.
    if (obstacle.Layer() == TrackPhysics::PRIORITY_LAYER) return;
    if (TrackPiece* piece = obstacle.GetComponentInParent<TrackPiece>()) piece->DeactivateObstacle(obstacle.transform());
}

// ---- Contacts ----------------------------------------------------------------------------------

IPickup* Character::PickupOf(engine::Collider& collider) {
    return collider.gameObject().GetComponentInChildren<IPickup>();
}

bool Character::SameHeightBand(float a, float b) {
    // Bands count, not distance. A runner at 5 collects a pickup at 65, but a runner at 68 misses
    // one at 72 because 70 divides them.
    auto band = [](float y) { return y >= HIGH_BAND ? 2 : (y >= 0.0f ? 1 : 0); };
    return band(a) == band(b);
}

void Character::OnCharacterColliderEnter(engine::Collider& collider) {
    // Contacts outside a game are dropped entirely, including zones, so they do not enter the
    // collider sets.
    if (!game || !game->IsInGame.Get()) return;
    if (InRace()) {
        EnterRace(collider);
        return;
    }
    EnterEndless(collider);
}

//   1 zones (any layer)        flags follow their collider sets
//   2 ignored                  stopColliding, or the KeepOnHelmet layer
//   3 pickups                  collected in the runner's height band
//   4 Default layer            ground triggers and obstacle triggers (remembered for the exit)
//   5 other triggers           bush-like stumbles, water, any other trigger a plain stumble
//   6 other solids             lane walls, then side, corner and frontal hits
void Character::EnterEndless(engine::Collider& collider) {
    engine::GameObject& other = collider.gameObject();
    const std::string& tag = other.Tag();
    // Zones come before the untouchable test, so their sets stay correct while other contacts are
    // being held back.
    if (tag == "Underpass") {
        underpassColliders.insert(&collider);
        // A set rather than a plain flag, because zone colliders can overlap: leaving one while
        // still inside the next must keep the runner inside.
        isInsideUnderpass = !underpassColliders.empty();
        return;
    }
    if (tag == "Subway") {
        subwayColliders.insert(&collider);
        isInsideSubway = !subwayColliders.empty();
        // The subway entered last decides this height, three units below the top of its bounds.
        subwayMaxY = collider.WorldBounds().Max().y - 3.0f;
        return;
    }
    if (tag == "OneWay" && !InFlypack()) {
        onewayColliders.insert(&collider);
        isInOneway = !onewayColliders.empty();
        // Turns the passage's centre into a lane index. x = -20 gives floor(-1) + 1 = 0, x = 0
        // gives 1 and x = 20 gives 2.
        onewayId = static_cast<int>(std::floor(collider.WorldBounds().center.x / ONEWAY_LANE_WIDTH)) + 1;
        return;
    }
    if (stopColliding) {
        // The helmet's burst or a move back to a check point: what the runner is pushed against
        // when it ends still counts (contacts are otherwise told only as they begin).
        metWhileUntouchable.insert(&collider);
        return;
    }
    const int layer = other.Layer();
    if (layer == layers->KeepOnHelmet) return;
    // A pickup in another height band is not collected, and its collider goes on to the rules
    // below.
    if (IPickup* pickup = PickupOf(collider)) {
        if (SameHeightBand(Position().y, pickup->transform().Position().y)) {
            NotifyPickup(pickup);
            return;
        }
    }
    // In flight and in a spring jump nothing but pickups touches the runner.
    if (InFlypack() || InSpringJump()) return;
    if (layer == layers->Default) {
        if (collider.IsTrigger()) {
            // This can set the flag but does not clear it; touching a trigger in mid-air leaves it
            // unchanged.
            if (characterController && characterController->IsGrounded()) IsGrounded = true;
            const ObstacleType type = ObstacleTypeByTag(tag);
            if (type != ObstacleType::None) {
                // Type and lane are stored together. The exit compares both, so leaving the
                // trigger from another lane does not count as passing the obstacle.
                lastObstacleTriggerType = type;
                lastObstacleTriggerTrackIndex = trackIndex;
            }
        }
        // Solid colliders on the Default layer also end here and cause no stumble or hit.
        return;
    }
    if (collider.IsTrigger()) {
        const std::string& name = other.Name();
        if (name == "bush" || name == "lightSignal" || name == "powerbox") {
            HandleStumble(StumbleType::Bush, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, name);
        } else if (name == "water") {
            // Must precede NotifyCriticalHit, which would otherwise report the kind of an earlier
            // obstacle.
            lastHitTag = tag;
            FallIntoWater();
            NotifyCriticalHit();
        } else {
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Middle, name);
        }
        return;
    }
    HitSolidObstacle(collider);
}

void Character::HitSolidObstacle(engine::Collider& collider) {
    engine::GameObject& other = collider.gameObject();
    const std::string& tag = other.Tag();
    const std::string& name = other.Name();
    // Stored for each solid contact before any rule runs, since several branches below end in
    // NotifyCriticalHit.
    lastHitTag = tag;
    if (!InFlypack()) {
        // A wall on the left pushes the runner one lane to the right, and the right wall mirrors
        // it. There is no stumble.
        if (tag == "HitLeftBoundSide") {
            ChangeTrack(+1, BOUNDS_WALL_DURATION);
            return;
        }
        if (tag == "HitRightBoundSide") {
            ChangeTrack(-1, BOUNDS_WALL_DURATION);
            return;
        }
    }
    const ImpactX ix = GetImpactX(collider);
    const ImpactY iy = GetImpactY(collider);
    const ImpactZ iz = GetImpactZ(collider);
    const engine::Bounds o = collider.WorldBounds();
    const float cx = o.center.x;
    const float px = Position().x;
    // True when the lane change leads to the obstacle. With the runner at x = 0 and the obstacle
    // at x = 20, only trackMovement 1 qualifies; with equal x, any movement does.
    const bool towards = px < cx ? trackMovement == 1 : (px > cx ? trackMovement == -1 : true);
    const float runnerCenterZ = characterCollider ? characterCollider->WorldBounds().center.z : Position().z;
    // True once the runner's centre has reached the obstacle's near face. For an obstacle that
    // starts at z = 100, a centre at 101 is alongside and one at 98 is not.
    const bool alongside = runnerCenterZ >= o.Min().z;
    const bool bounceOnly = other.Layer() == layers->HitBounceOnly;

    // An impact still classed as Before counts as a side hit when the runner is moving into an
    // obstacle it is already alongside. Otherwise entering a train's flank near its front would be
    // taken for a corner or frontal crash.
    if (iz == ImpactZ::Middle || (iz == ImpactZ::Before && towards && alongside)) {
        // Side hit: back into the lane the runner came from.
        if (trackMovement != 0) ChangeTrack(-trackMovement, OnTutorialTrack() ? TUTORIAL_BOUNCE_DURATION : BOUNCE_DURATION);
        if (ix == ImpactX::Right) {
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Right, StumbleVerticalHit::Middle, name);
        } else if (ix == ImpactX::Left) {
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Left, StumbleVerticalHit::Middle, name);
        }
        return;
    }
    if (ix != ImpactX::Middle && trackMovement != 0) {
        // Corner hit while changing lane.
        const int back = -trackMovement;
        if (towards && iz == ImpactZ::Before) {
            if (tag == "HitMovingTrain") {
                HitByTrainSequence();
                NotifyCriticalHit();
            } else if (!bounceOnly) {
                ForceChangeTrack(back, BOUNCE_DURATION);
            } else {
                HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, name);
            }
        } else if (bounceOnly) {
            ForceChangeTrack(back, BOUNCE_DURATION);
        }
        HandleStumble(StumbleType::Normal,
                      ix == ImpactX::Right ? StumbleHorizontalHit::RightCorner : StumbleHorizontalHit::LeftCorner,
                      StumbleVerticalHit::Middle, name);
        return;
    }
    // Frontal hit.
    if (iz != ImpactZ::Before) return;
    // A hit at foot height is forgiven: the runner hops over and stumbles, with no critical hit.
    // It is tested before the moving train, so it applies to that tag too.
    if (iy == ImpactY::Lower) {
        verticalSpeed = CalculateJumpVerticalSpeed(LOW_HIT_HOP_HEIGHT);
        HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, name);
        return;
    }
    if (tag == "HitMovingTrain") {
        HitByTrainSequence();
        NotifyCriticalHit();
        return;
    }
    // The stumble goes out before the critical hit, so listeners of the second event already know
    // where the body was struck.
    HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center,
                  iy == ImpactY::Upper ? StumbleVerticalHit::Upper : StumbleVerticalHit::Middle, name);
    NotifyCriticalHit();
}

// Race rules: pickups always, obstacles knock away with a halo, speed zones and the finish line.
void Character::EnterRace(engine::Collider& collider) {
    if (IgnoredInRace(collider)) return;
    // No height band is compared here, unlike in the endless run.
    if (IPickup* pickup = PickupOf(collider)) {
        NotifyPickup(pickup);
        return;
    }
    if (GroundOrHitInRace(collider)) return;
    const std::string& name = collider.gameObject().Name();
    if (name == "speedup") {
        // A sprint overrides the speed zones, so entering one while sprinting changes nothing.
        if (!isInSprint) HandleSpeedupStart();
    } else if (name == "speeddown") {
        if (!isInSprint && speedModel) speedModel->ActivateLowSpeedInfo();
    } else if (name == "finishLine") {
        OnFinishLine.Invoke();
    }
}

void Character::OnCharacterColliderStay(engine::Collider& collider) {
    // The order matters: while the runner is untouchable the collider must stay in the set.
    // Afterwards erase succeeds just once, so a lasting contact is replayed as a single entry and
    // not on each frame.
    if (stopColliding || metWhileUntouchable.erase(&collider) == 0) return;
    OnCharacterColliderEnter(collider);
}

void Character::OnCharacterColliderExit(engine::Collider& collider) {
    // A contact that ended while the runner was untouchable must not be replayed later.
    metWhileUntouchable.erase(&collider);
    engine::GameObject& other = collider.gameObject();
    const std::string& tag = other.Tag();
    auto leave = [&collider](std::set<engine::Collider*>& zone, bool& flag) {
        // The flag changes only if this collider was in the set. One that was cleared earlier, or
        // a one-way passage met in flight, leaves it alone.
        if (zone.erase(&collider) > 0) flag = !zone.empty();
    };
    if (tag == "Underpass") return leave(underpassColliders, isInsideUnderpass);
    if (tag == "Subway") return leave(subwayColliders, isInsideSubway);
    if (tag == "OneWay") return leave(onewayColliders, isInOneway);
    if (!collider.IsTrigger()) return;
    const std::string& name = other.Name();
    if (name == "speedup") {
        if (!isInSprint) HandleSpeedupEnd();
        return;
    }
    if (name == "speeddown") {
        if (!isInSprint && speedModel) speedModel->DeactivateLowSpeedInfo();
        return;
    }
    const ObstacleType type = ObstacleTypeByTag(tag);
    // Entry does not store None, so a trigger without an obstacle tag does not match here.
    if (type == lastObstacleTriggerType && lastObstacleTriggerTrackIndex == trackIndex) {
        // Marks the train as counted, so that LandTrainJump does not report the same jump a second
        // time.
        if (type == ObstacleType::JumpTrain) _passedTrainThisJump = true;
        OnPassedObstacle.Invoke(type);
    }
    // Raised on leaving a roll barrier whether or not the lane matched.
    if (type == ObstacleType::RollBarrier) OnRollGuard.Invoke();
}


// ---- Positioning -------------------------------------------------------------------------------

void Character::CalcOnTrackPiece() {
    if (!track) return;
    const std::vector<TrackPiece*>& pieces = track->ActiveTrackPieces();
    std::size_t i = 0;
    // The search resumes at the current piece rather than at the start. If that piece has left the
    // active list, the pointer is dropped and the search begins at the first one.
    if (OnTrackPiece) {
        auto at = std::find(pieces.begin(), pieces.end(), OnTrackPiece);
        if (at == pieces.end()) {
            OnTrackPiece = nullptr;
        } else {
            i = static_cast<std::size_t>(at - pieces.begin());
        }
    }
    for (; i < pieces.size(); ++i) {
        TrackPiece* piece = pieces[i];
        if (!piece) continue;
        // Relies on the pieces being ordered by z: once one starts beyond the runner, the later
        // ones do too. The previous piece is then kept.
        if (piece->transform().Position().z > z) return;
        if (piece->CheckIfOnTrackPiece(z)) {
            ChangeOnTrackPiece(piece);
            return;
        }
    }
}

void Character::ChangeOnTrackPiece(TrackPiece* piece) {
    // Null is ignored, so this method cannot clear the current piece.
    if (piece && piece != OnTrackPiece) OnTrackPiece = piece;
}

void Character::SetBackToCheckPoint(float zoomTime) {
    const float checkZ = track ? track->GetLastCheckPoint(z) : 0.0f;
    // The lane state jumps to the start lane at once, while x and z follow gradually in the
    // routine started below.
    trackIndex = trackIndexTarget = initialTrackIndex;
    trackMovement = trackMovementNext = 0;
    trackIndexPosition = static_cast<float>(initialTrackIndex);
    StartRoutine(MoveCharacterToPosition(TrackXOf(initialTrackIndex), checkZ, zoomTime));
}

//   first step   no character state, contacts off, controller off, OnTutorialMoveBackToCheckPoint
//   each frame   x and z eased from where they were to the target (the running loop moves the body)
//   t = 1        controller on, OnTutorialStartFromCheckPoint, contacts on, the running state back
engine::Routine Character::MoveCharacterToPosition(float newX, float newZ, float time) {
    // The starting point is saved because x and z are overwritten each frame; easing from the
    // moving values would distort the curve.
    const float oldX = x;
    const float oldZ = z;
    if (game) game->ChangeState(nullptr);
    stopColliding = true;
    if (characterController) characterController->SetEnabled(false);
    NotifyOnTutorialMoveBackToCheckPoint(time);
    float elapsed = 0.0f;
    for (;;) {
        // A time of zero gives t = 1 on the first pass, which finishes the move without waiting a
        // frame and avoids a division by zero.
        const float t = time > 0.0f ? std::min(elapsed / time, 1.0f) : 1.0f;
        x = pMath::SmoothStep(oldX, newX, t);
        z = pMath::SmoothStep(oldZ, newZ, t);
        if (t >= 1.0f) break;
        co_yield engine::Routine::NextFrame;
        elapsed += engine::Time::DeltaTime();
    }
    if (characterController) characterController->SetEnabled(true);
    NotifyOnTutorialStartFromCheckPoint();
    // From here on, contacts that were collected during the move and still last are taken up by
    // OnCharacterColliderStay.
    stopColliding = false;
    if (game) game->ChangeState(running);
}

void Character::MoveCharacterToRevivePosition() {
    // Without a track piece or a check point lane the runner stays where it is.
    if (!OnTrackPiece) return;
    const int lane = OnTrackPiece->GetLastCheckPoint_Number(z);
    if (lane == -1) return;
    PlaceInLane(lane);
}

void Character::PlaceInLane(int lane) {
    // All lane fields change together. A leftover movement or target would pull the runner out of
    // the lane again.
    trackIndex = trackIndexTarget = lane;
    trackIndexPosition = static_cast<float>(lane);
    trackMovement = trackMovementNext = 0;
    x = TrackXOf(lane);
    glm::vec3 p = Position();
    p.y = REVIVE_HEIGHT;
    transform().SetPosition(p);
    MoveForward();
}

// Clearing the track hides every obstacle but the standing ones (trains on the structure layer),
// so a lane is safe when none of those stands in it from just behind the runner to `ahead`.
bool Character::LaneClearAhead(int lane, float ahead) {
    engine::PhysicsWorld* physics = world().FindService<engine::PhysicsWorld>();
    if (!physics) return true;
    // With z = 100 and ahead = 50 the box runs from 98 to 150: centre 124, half length 26. In
    // height it spans 1 to 29, which keeps it clear of a floor at 0.
    const float from = z - SAFE_LANE_BEHIND;
    const glm::vec3 center(TrackPosition(TrackXOf(lane), z).x, REVIVE_HEIGHT, (from + z + ahead) * 0.5f);
    const glm::vec3 half(SAFE_LANE_HALF_WIDTH, REVIVE_HEIGHT - 1.0f, (z + ahead - from) * 0.5f);
    for (engine::Collider* other :
         physics->OverlapBox(center, half, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), engine::LayerMask::Everything(), false)) {
        const engine::GameObject& o = other->gameObject();
        if (o.Layer() == TrackPhysics::PRIORITY_LAYER && o.Tag().starts_with("Hit")) return false;
    }
    return true;
}

void Character::MoveCharacterToSafeLane(float ahead) {
    // The check point's lane replaces this one when the current piece has one.
    int start = trackIndexTarget;
    if (OnTrackPiece) {
        const int checkPoint = OnTrackPiece->GetLastCheckPoint_Number(z);
        if (checkPoint != -1) start = checkPoint;
    }
    const int lanes = NumberOfTracks();
    // Tries lanes outward from the start, the lower index first. From lane 1 of 3 the order is 1,
    // 0, 2; from lane 0 the negative indices are skipped.
    for (int step = 0; step < lanes; ++step) {
        for (const int lane : {start - step, start + step}) {
            if (lane < 0 || lane >= lanes || !LaneClearAhead(lane, ahead)) continue;
            PlaceInLane(lane);
            return;
        }
    }
    // With every lane blocked the runner still has to be put somewhere, so the starting lane is
    // used.
    PlaceInLane(start);
}

glm::vec3 Character::SetCharacterToEndX() {
    // Changes the runner's x and returns the matching position; the transform is left to the
    // caller.
    x = TrackXOf(trackIndexTarget);
    return TrackPosition(x, z);
}

void Character::HandleRevive() {
    // Ends the routines running on the runner, such as a scripted move. A stumble window started
    // on the game object is not among them and still runs out later.
    StopAllRoutines();
    OnEndStumble.Invoke();
    isStumbling = false;
    nextTimeCanBackRun = engine::Time::GameTime() + backRunSameLaneTime;
}

void Character::MoveWithGravity() {
    if (!characterController || !characterController->IsActiveAndEnabled()) return;
    const float dt = engine::Time::DeltaTime();
    // Any upward speed is cut to zero at once, so a runner hit in mid-jump drops instead of rising
    // further. A fall keeps gaining speed.
    verticalSpeed = std::min(0.0f, verticalSpeed - tuning.gravity * dt);
    characterController->Move({0.0f, verticalSpeed * dt, 0.0f});
}

void Character::HandleBackRun() {
    nextTimeCanBackRun = engine::Time::GameTime() + backRunInterval;
    OnBackRun.Invoke();
}

void Character::Update() {
    if (!game || !game->IsInGame.Get()) return;
    const float now = engine::Time::GameTime();
    // All conditions must hold together: the look-back interval has passed, and for
    // backRunSameLaneTime there was neither a lane change nor any controller input.
    if (!OnTutorialTrack() && game->IsInRunningMode() && !HelmetActive() && now > nextTimeCanBackRun &&
        now > sameLaneTimeStamp + backRunSameLaneTime && game->SinceLastControllerTime() > backRunSameLaneTime) {
        HandleBackRun();
    }
    if (speedModel) speedModel->SetCurrentSpeedToLevelSpeed();
    SampleTrainJump();
}

void Character::NotifyOnTutorialMoveBackToCheckPoint(float duration) { OnTutorialMoveBackToCheckPoint.Invoke(duration); }

void Character::NotifyOnTutorialStartFromCheckPoint() { OnTutorialStartFromCheckPoint.Invoke(); }

// ---- Jump over a train -------------------------------------------------------------------------

// While a jump from the ground is in the air, every trainJumpSampleLength units of travel a ray
// looks straight down for a train.
void Character::SampleTrainJump() {
    if (!trainJumpFromGround || trainJumpSawTrain) return;
    if (characterController && characterController->IsGrounded()) return;
    // The next sample is set from where this one was really taken. If a frame arrives at z = 103,
    // the following sample is due at 113.
    if (z < trainJumpNextSampleZ) return;
    trainJumpNextSampleZ = z + trainJumpSampleLength;
    engine::PhysicsWorld* physics = world().FindService<engine::PhysicsWorld>();
    if (!physics) return;
    for (const engine::RaycastHit& hit : physics->RaycastAll(Position(), {0.0f, -1.0f, 0.0f})) {
        // The ray starts inside the runner, so its own colliders are skipped.
        if (hit.collider->gameObject().GetComponentInParent<Character>() == this) continue;
        const std::string& tag = hit.collider->gameObject().Tag();
        if (tag == "HitMovingTrain" || tag == "HitTrain") trainJumpSawTrain = true;
        // The first collider that is not the runner's decides, so the result depends on the order
        // in which the hits are returned.
        return;
    }
}

// A train passed through its own "JumpTrain" trigger is already counted; this only catches the rest.
void Character::LandTrainJump() {
    if (!trainJumpFromGround) return;
    // Landing on a train's roof raises nothing, because the run position must be the ground.
    if (trainJumpSawTrain && !_passedTrainThisJump && IsRunningOnGround()) OnJumpOverTrain.Invoke();
    // While the run position still reads as air the flags are kept, so a later landing can
    // complete the jump.
    if (running && running->currentRunPosition == RunningStateLink::RunPositions::air) return;
    trainJumpFromGround = trainJumpSawTrain = _passedTrainThisJump = false;
}

} // namespace lanebound
