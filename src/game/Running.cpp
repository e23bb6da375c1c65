// The running loop: moving the runner, placing the chase camera, the landing transitions, the
// ground classification and the distance counters; plus the tunnel and stair camera curves.
#include "game/Running.h"

#include "game/BaseGameManager.h"
#include "game/Game.h"
#include "game/GameScreens.h"
#include "game/GameStats.h"
#include "missions/TasksManager.h"
#include "player/Character.h"
#include "player/CharacterCamera.h"
#include "player/SmoothDampFloat.h"
#include "player/SmoothDampVector3.h"
#include "player/Speed.h"
#include "player/pMath.h"
#include "powerups/CharacterAttachmentCollection.h"
#include "powerups/Helmet.h"
#include "profile/GameDataInfo.h"
#include "track/Tunnel.h"

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"

#include <algorithm>

namespace lanebound {

namespace {
// A landing between these heights comes from a flypack flight; a spring jump ending below the
// last one lands with a roll.
constexpr float FLYPACK_LANDING_MIN_Y = 70.0f;
constexpr float FLYPACK_LANDING_MAX_Y = 125.0f;
constexpr float POGOSTICK_ROLL_BELOW_Y = 155.0f;
// The snap onto the ground when the state starts.
constexpr float GROUND_SNAP = 2.0f;
// Share of the runner's sideways position that the camera takes: with the runner at x = 20 the
// camera aims for x = 15.
constexpr float CAMERA_X_FOLLOW = 0.75f;
constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};
} // namespace

Running* Running::Instance() {
    static engine::InstanceCache<Running> cache;
    return cache.Get();
}

// Fills in only what is still empty, so references set beforehand are kept. Both Start and Begin
// call it, and whichever runs first does the work; the subscription flag keeps a second call from
// doubling the camera shake and the ground check.
void Running::TakeCollaborators() {
    if (!game) game = Game::Instance();
    if (!character) character = game && game->Character() ? game->Character() : Character::Instance();
    if (!characterController && character) characterController = character->Controller();
    if (!characterCamera) characterCamera = game && game->characterCamera ? game->characterCamera : CharacterCamera::Instance();
    if (!characterCameraTransform && characterCamera) characterCameraTransform = &characterCamera->transform();
    if (!_subscribed && character) {
        _subscribed = true;
        _stumbleHandle = character->OnStumble.Subscribe(
            [this](BasePlayer::StumbleType, BasePlayer::StumbleHorizontalHit, BasePlayer::StumbleVerticalHit,
                   const std::string&) {
                if (characterCamera) characterCamera->Shake();
            });
        _landingHandle = character->OnLanding.Subscribe([this](engine::Transform& t) { UpdateGroundTag(t); });
    }
}

void Running::Start() {
    TakeCollaborators();
    // The rescale reads and writes the same field, so a second pass would scale the distance
    // twice.
    if (!_cameraOffsetRescaled) {
        _cameraOffsetRescaled = true;
        // The camera distance matches a 16:9 reference whatever the screen.
        if (characterCamera) cameraOffset.z = characterCamera->RescaleForAspect(cameraOffset.z);
    }
}

void Running::OnDestroy() {
    if (!_subscribed) return;
    // The stored pointer may outlive the runner. It is only compared with the live instance here,
    // and the handles are given back through that instance when the two match.
    if (Character* runner = Character::Instance(); runner == character && runner) {
        runner->OnStumble.Unsubscribe(&_stumbleHandle);
        runner->OnLanding.Unsubscribe(&_landingHandle);
    }
}

// ---- Input and hits ----------------------------------------------------------------------------

void Running::HandleSwipe(SwipeDir swipeDir) {
    if (!character) return;
    const float speed = character->speed() ? character->speed()->currentSpeed : 0.0f;
    // The lane change duration follows the speed at the moment of the swipe, so it is worked out
    // afresh for each one.
    const float duration = RunnerStep::LaneChangeDuration(character->tuning, speed);
    switch (swipeDir) {
    case SwipeDir::Up: character->Jump(); break;
    case SwipeDir::Down: character->Roll(); break;
    case SwipeDir::Left: character->ChangeTrack(-1, duration); break;
    case SwipeDir::Right: character->ChangeTrack(+1, duration); break;
    case SwipeDir::None: break;
    }
}

void Running::HandleDoubleTap() {
    if (!game || game->IsInRaceGame()) return;
    Helmet* helmet = game->Attachment().helmet();
    // A helmet must be rideable and at least one must be owned. Nothing is taken from the stock
    // here; this only attaches the helmet, and not when it is already active.
    if (!helmet || !helmet->CanRide() || GameDataInfo::Instance().GetUpgradeAmount(PropType::helmet) <= 0) return;
    if (game->Attachment().IsActive(*helmet)) return;
    game->Attachment().Add(*helmet);
}

void Running::HandleCriticalHit(bool isShake) {
    if (isShake && characterCamera) characterCamera->Shake();
    if (game && game->GameManager()) game->GameManager()->HandleCriticalHit();
}

// ---- The loop ----------------------------------------------------------------------------------

//   first step   flags and transitions set up, collider and camera on, the body snapped to the
//                ground, smoothers started; then the per-step work below, at once
//   each step    move (unless reviving), place the camera, count; a revive's first step pauses,
//                snaps the camera and waits one extra frame
engine::Routine Running::Begin() {
    TakeCollaborators();
    if (!character || !game) co_return;
    transitionFromHeight = false;
    inStair = false;
    tunnel = nullptr;
    bool withRoll = false;
    float transitionLength = 0.0f;
    const float startY = character->Position().y;
    if (game->IsInEndlessGame()) {
        // Both limits are exclusive, so a start at exactly 70 or 125 gets no flypack transition.
        if (startY > FLYPACK_LANDING_MIN_Y && startY < FLYPACK_LANDING_MAX_Y) {
            transitionLength = transitionTimeFlypack;
            transitionFromHeight = true;
        }
        // Comes after the flypack test and overrides its length: a spring jump ending at y = 100
        // passes both tests, takes transitionTimeMax and lands with a roll.
        if (transitionFromPogostick) {
            transitionLength = transitionTimeMax;
            transitionFromHeight = true;
            if (startY < POGOSTICK_ROLL_BELOW_Y) withRoll = true;
        }
        if (transitionFromRevive) game->TriggerPause(true, false);
    }
    if (character->characterCollider) character->characterCollider->SetEnabled(true);
    if (characterCamera) characterCamera->SetEnabled(true);
    offsetDeltaCurve = Curve();
    // Uses the height from before the snap below, so the camera's height target starts at the
    // level where the state was entered.
    character->lastGroundedY = startY;
    float transitionTime = 0.0f;
    if (characterController) characterController->Move({0.0f, -GROUND_SNAP, 0.0f});

    const glm::vec3 c0 = characterCameraTransform ? characterCameraTransform->Position() : glm::vec3(0.0f);
    const glm::vec3 t0 = characterCamera ? characterCamera->target : c0;
    // Both differences are frozen at the start. The transition from a height uses them to begin
    // with the camera and target exactly where they were relative to the runner.
    const glm::vec3 startOffset = character->Position() - c0; // P0 − C0
    const glm::vec3 startGap = c0 - t0;                        // C0 − T0
    SmoothDampVector3 offset(cameraOffset, cameraOffsetSmoothDuration);
    SmoothDampFloat cameraX(c0.x, smoothCameraXDuration);
    SmoothDampFloat aim(cameraAimOffset, cameraOffsetSmoothDuration);
    SmoothDampFloat height(character->Position().y, transitionFromHeight ? ySmoothDurationPogostick : ySmoothDuration);

    for (;;) {
        const float dt = engine::Time::DeltaTime();
        // A revive's first step leaves the runner where the revive put it and only places the
        // camera; movement starts with the step after.
        if (!transitionFromRevive) {
            game->LayTrackChunks();
            // Refreshed before the controls, because HandleSwipe reads currentSpeed for its lane
            // change duration.
            if (Speed* speed = character->speed()) speed->currentSpeed = speed->currentLevelSpeed;
            game->HandleControls();
            character->ApplyGravity();
            character->MoveForward();
            character->CalcOnTrackPiece();
        }
        const glm::vec3 p = character->Position();
        const bool grounded = characterController && characterController->IsGrounded();

        // Shortening the length speeds the blend up once the runner is on the ground, since the
        // progress below is time divided by length.
        if (grounded && transitionFromHeight && !withRoll) {
            transitionLength -= dt * speedupTransitionTime;
        } else if (withRoll) {
            transitionLength -= dt * speedupTransitionTimeLow;
        }

        // The camera height ignores jumps. With lastGroundedY at 0 and the body at 12 in the air,
        // no case applies and the target stays; with lastGroundedY at 30 and the body at 12, it
        // drops to 12. On stairs below zero the body is followed in the air even when it is above
        // its last ground.
        if (inStair && p.y < 0.0f && !grounded) {
            height.target = p.y;
        } else if (grounded) {
            height.target = character->lastGroundedY;
        } else if (p.y < character->lastGroundedY) {
            height.target = p.y;
        }

        height.Update();
        offset.Update();
        aim.Update();
        // Updated before its target is set two lines down, so the sideways follow chases the
        // previous step's runner position.
        cameraX.Update();
        // The curve is keyed by distance from the point where the tunnel or stair began, not by
        // time, so the camera shift does not depend on speed.
        const glm::vec3 d = offsetDeltaCurve.Evaluate(p.z - tunnelStartZ);
        cameraX.target = p.x * CAMERA_X_FOLLOW;

        // Builds camera and target from the current smoother values, so it has to be called again
        // when those change. The target takes half of the curve's shift: with d at -8 the camera
        // drops 8 and the target 4. On stairs the camera ignores the shift and only the target
        // moves.
        auto place = [&](glm::vec3& c, glm::vec3& t) {
            const glm::vec3 b(cameraX.value, height.value, p.z);
            c = b + offset.value + (inStair ? glm::vec3(0.0f) : d);
            t = b + glm::vec3(0.0f, aim.value, 0.0f) + 0.5f * d;
        };
        glm::vec3 c, t;
        place(c, t);
        if (transitionFromRevive) {
            // Puts the smoothers straight on their targets, so the camera cuts to the revived
            // runner instead of gliding over from where the run ended.
            height.value = height.target;
            offset.value = offset.target;
            aim.value = aim.target;
            cameraX.value = cameraX.target;
            place(c, t);
            if (characterCamera) {
                characterCamera->position = c;
                characterCamera->target = t;
            }
        }
        if (character->IsInsideSubway() && !transitionFromHeight) {
            // A lower camera under the subway roof, looking the same way.
            const glm::vec3 gap = t - c;
            // Camera and target move down together: with the camera at 30, the target at 20 and
            // subwayMaxY at 25, they become 25 and 15. A camera already below the limit is left
            // alone.
            c.y = std::min(character->subwayMaxY, c.y);
            t = c + gap;
        }

        if (transitionFromHeight) {
            // Progress from 0 to 1: 0.3 s into a length of 0.6 gives 0.5. A length that has shrunk
            // to zero or less counts as done, which also avoids the division.
            const float g = transitionLength > 0.0f ? std::clamp(transitionTime / transitionLength, 0.0f, 1.0f) : 1.0f;
            if (characterCamera) {
                const glm::vec3 current = characterCameraTransform ? characterCameraTransform->Position() : c0;
                if (withRoll) {
                    // The camera holds its starting height until the runner has fallen far enough
                    // below it. With cameraOffset.y at 30 and c0.y at 140, a runner at 120 leaves
                    // the camera at 140, and one at 100 takes it to 130. The target's height below
                    // works the same way with cameraAimOffset.
                    const float y1 = current.y - p.y >= cameraOffset.y ? p.y + cameraOffset.y : c0.y;
                    const float y2 = characterCamera->target.y - p.y >= cameraAimOffset ? p.y + cameraAimOffset
                                                                                        : c0.y - startGap.y;
                    characterCamera->position = {c.x, y1, c.z};
                    characterCamera->target = {t.x, y2, p.z};
                } else {
                    transitionFromPogostick = false;
                    // Blends from the starting height above the runner to the normal chase height.
                    // If the camera began 20 above the runner, it starts at p.y + 20 and arrives
                    // at c.y as g reaches 1.
                    const float cameraY = pMath::SmoothStep(p.y - startOffset.y, c.y, g);
                    characterCamera->position = {c.x, cameraY, c.z};
                    characterCamera->target = {t.x, pMath::ClampedLerp(cameraY - startGap.y, t.y, g), t.z};
                }
            }
            if (character->IsGrounded.Get() || (character->inAirJump && grounded)) {
                transitionFromHeight = false;
                transitionFromPogostick = false;
                withRoll = false;
                // Goes back to the normal smoothing time, starting from the body's own height. The
                // camera and target of this step are already worked out, so the new smoother first
                // shows in the next one.
                height = SmoothDampFloat(p.y, ySmoothDuration);
                if (characterCamera) {
                    characterCamera->position = c;
                    characterCamera->target = t;
                }
                character->ForceLeaveSubway();
            }
            // Added after its use above, so the first step of a transition blends with a time of
            // zero.
            transitionTime += dt;
        } else if (characterCamera) {
            characterCamera->position = c;
            characterCamera->target = t;
        }

        if (transitionFromRevive) {
            // Cleared only now, because the movement, the camera cut and this branch all depend on
            // it within the same step.
            transitionFromRevive = false;
            // The pause above lasts until the in-run display's countdown lifts it.
            GameScreens::Current().CountInAfterRevive(*game);
            co_yield engine::Routine::NextFrame;
        } else {
            character->CheckInAirJump();
            game->UpdateMeters();
            // Has to come before CountDistance, which picks its counters by this value.
            // UpdateGroundTag puts a ground class back on landing.
            if (!grounded) currentRunPosition = RunPositions::air;
            CountDistance();
        }
        co_yield engine::Routine::NextFrame;
    }
}

void Running::CountDistance() {
    GameStats* stats = game ? game->stats : nullptr;
    if (!stats || !character) return;
    // Distance of this step from speed and time: a speed of 120 over 0.02 s adds 2.4. On the
    // ground it goes to one lane counter and one surface counter; in the air it goes to metersFly
    // alone.
    const float d = (character->speed() ? character->speed()->currentSpeed : 0.0f) * engine::Time::DeltaTime();
    if (currentRunPosition == RunPositions::air) {
        stats->metersFly += d;
        return;
    }
    switch (character->trackIndex) {
    case 0: stats->metersRunLeftTrack += d; break;
    case 1: stats->metersRunCenterTrack += d; break;
    case 2: stats->metersRunRightTrack += d; break;
    // A lane index outside 0 to 2 adds to no lane, but the surface counter below still gets the
    // distance.
    default: break;
    }
    switch (currentRunPosition) {
    case RunPositions::ground: stats->metersRunGround += d; break;
    case RunPositions::station: stats->metersRunStation += d; break;
    case RunPositions::train:
    case RunPositions::movingTrain: stats->metersRunTrain += d; break;
    case RunPositions::air: break;
    }
}

// ---- Ground ------------------------------------------------------------------------------------

void Running::UpdateGroundTag(engine::Transform& characterTransform) {
    engine::PhysicsWorld* physics = world().FindService<engine::PhysicsWorld>();
    // Without a physics service the last ground class stays as it is.
    if (!physics) return;
    // From just above the feet, skipping the runner's own colliders.
    const glm::vec3 origin = characterTransform.Position() + UP;
    engine::Collider* ground = nullptr;
    // Takes the first hit that does not belong to the runner, so the result is the surface
    // directly underfoot only as long as the hits come nearest first.
    for (const engine::RaycastHit& hit : physics->RaycastAll(origin, -UP)) {
        if (character && hit.collider->gameObject().GetComponentInParent<Character>() == character) continue;
        ground = hit.collider;
        break;
    }
    if (!ground) return;
    // A tag not listed below leaves currentRunPosition unchanged, so after a jump it stays at air.
    const std::string& tag = ground->gameObject().Tag();
    if (tag == "Ground") {
        currentRunPosition = RunPositions::ground;
        // Touching the ground breaks the row of train landings; landing on a station does not.
        TasksManager::Instance().RemoveProgressForThis(TaskTarget::LandOnTrainInRow);
    } else if (tag == "HitTrain") {
        currentRunPosition = RunPositions::train;
        LandedOnTrain(*ground);
    } else if (tag == "HitMovingTrain") {
        currentRunPosition = RunPositions::movingTrain;
        LandedOnTrain(*ground);
    } else if (tag == "Station") {
        currentRunPosition = RunPositions::station;
    }
}

void Running::LandedOnTrain(engine::Collider& collider) {
    const Helmet* helmet = Helmet::Instance();
    // Trains are remembered only while the helmet is on, and a train already in the list is not
    // added again. The colliders are compared by address and never read through the list here.
    if (helmet && helmet->Enabled() &&
        std::find(GrindedTrains.begin(), GrindedTrains.end(), &collider) == GrindedTrains.end()) {
        if (static_cast<int>(GrindedTrains.size()) > GrindedTrainsBufferSize) GrindedTrains.pop_front();
        GrindedTrains.push_back(&collider);
    }
    // Runs for each landing, with or without a helmet, and also when the train is already in the
    // list.
    TasksManager::Instance().PlayerDidThis(TaskTarget::LandOnTrainInRow, 1);
}

// ---- Tunnels and stairs ------------------------------------------------------------------------

void Running::StartTunnel(float length) {
    // The start is the runner's own z on entry, so the curve begins at distance 0 wherever the
    // zone itself starts.
    tunnelStartZ = character ? character->z : 0.0f;
    offsetDeltaCurve = Curve();
    offsetDeltaCurve.AddKey(0.0f, glm::vec3(0.0f), -UP, -UP);
    // The shift peaks halfway: for a length of 100 it is zero at 0, tunnelDelta at 50 and zero
    // again at 100. The tunnel pointer is left alone, so this sets no stair profile.
    offsetDeltaCurve.AddKey(length / 2.0f, UP * tunnelDelta);
    offsetDeltaCurve.AddKey(length, glm::vec3(0.0f), UP * 0.001f, UP * 0.001f);
}

void Running::StartUpstair(float length, Tunnel& zone) {
    // Kept as a plain pointer and used by the height queries below, so the zone has to live until
    // EndUpstair clears it.
    tunnel = &zone;
    inStair = true;
    tunnelStartZ = character ? character->z : 0.0f;
    offsetDeltaCurve = Curve();
    offsetDeltaCurve.AddKey(0.0f, glm::vec3(0.0f), -UP, -UP);
    // Reaches the full shift early, holds it and returns: with a length of 100 and
    // stairDeltaLength of 20 it is full from 20 to 80. The keys stay in order only if the length
    // is more than twice stairDeltaLength.
    offsetDeltaCurve.AddKey(stairDeltaLength, UP * upstairDelta);
    offsetDeltaCurve.AddKey(length - stairDeltaLength, UP * upstairDelta);
    offsetDeltaCurve.AddKey(length, glm::vec3(0.0f), UP * 0.001f, UP * 0.001f);
}

void Running::EndUpstair() {
    // The curve itself is kept. With inStair false its shift reaches the camera position again, so
    // it matters that its last key is zero.
    inStair = false;
    tunnel = nullptr;
}

void Running::StartDownstair(float length, Tunnel& zone) {
    tunnel = &zone;
    inStair = true;
    tunnelStartZ = character ? character->z : 0.0f;
    offsetDeltaCurve = Curve();
    // Same shape as the upstair curve, with the tangents at both ends turned the other way.
    offsetDeltaCurve.AddKey(0.0f, glm::vec3(0.0f), UP, UP);
    offsetDeltaCurve.AddKey(stairDeltaLength, UP * downstairDelta);
    offsetDeltaCurve.AddKey(length - stairDeltaLength, UP * downstairDelta);
    offsetDeltaCurve.AddKey(length, glm::vec3(0.0f), -UP * 0.001f, -UP * 0.001f);
}

void Running::EndDownstair() {
    inStair = false;
    tunnel = nullptr;
    // The stair has changed the runner's level, and a grounded camera aims at lastGroundedY;
    // without this it would head for the height stored before.
    if (character) character->lastGroundedY = character->Position().y;
}

// Zero without a runner or outside a stair, so callers cannot tell that from a stair height of
// zero.
float Running::GetStairYAtZ() const { return character ? GetStairYAtZ(character->z) : 0.0f; }

// Turns a world z into a distance along the stair: with a start at 500, atZ = 530 asks the zone
// for its height at 30.
float Running::GetStairYAtZ(float atZ) const { return tunnel ? tunnel->GetYFromZ(atZ - tunnelStartZ) : 0.0f; }

// Takes a difference in z and not a position, which is why tunnelStartZ is not subtracted here.
float Running::GetDeltaY(float deltaZ) const { return tunnel ? tunnel->GetDeltaY(deltaZ) : 0.0f; }

} // namespace lanebound
