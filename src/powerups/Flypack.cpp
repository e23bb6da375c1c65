/*
 * Runs the flight as a coroutine that takes over the runner, camera and track laying from take-off
 * to landing. Begin works out speed, distance and cruise time once, then each frame moves the
 * runner, places the camera from that new position and lets the track advance. A pickup flight
 * takes its time from the registered timer and gets a coin trail; a head start takes speed and
 * duration from the profile and gets a wider view and turbo pickups. Both share the start camera
 * values, _cameraX and startTime, so these must be set before the first flight frame.
 */
#include "powerups/Flypack.h"

#include "player/Character.h"
#include "player/CharacterCamera.h"
#include "player/RunnerGameLink.h"
#include "player/RunningStateLink.h"
#include "player/SmoothDampFloat.h"
#include "player/Speed.h"
#include "player/pMath.h"
#include "powerups/PowerupGameLink.h"
#include "powerups/SpringJump.h"
#include "profile/GameDataInfo.h"
#include "profile/Settings.h"
#include "track/Track.h"
#include "track/TrackLinks.h"
#include "track/pickups/InAirCoinsManager.h"
#include "track/pickups/LineManager.h"
#include "track/pickups/PickupParticles.h"

#include "track/TrackObject.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace lanebound {

namespace {
constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};
// The camera's x follows most of the runner's sideways move.
constexpr float CAMERA_X_FOLLOW = 0.9f;
// The trail's coins this far behind the runner are out of its reach and out of the camera's view.
constexpr float TRAIL_KEPT_BEHIND = 100.0f;
// Where the turbo pickup groups wait, out of sight.
constexpr glm::vec3 TURBO_HIDDEN{0.0f, -1000.0f, 0.0f};
} // namespace

Flypack* Flypack::Instance() {
    static engine::InstanceCache<Flypack> cache;
    return cache.Get();
}

void Flypack::Start() {
    if (!coinsManager) coinsManager = gameObject().GetComponent<InAirCoinsManager>();
    if (!coinsManager) coinsManager = &gameObject().AddComponent<InAirCoinsManager>();
    if (!characterCamera) characterCamera = CharacterCamera::Instance();
    // Start may run again without harm: the flag stops an already rescaled z from being scaled a
    // second time, and the empty check below keeps the pickup groups from being made twice.
    if (!_cameraOffsetRescaled) {
        _cameraOffsetRescaled = true;
        // The camera distance matches a 16:9 reference whatever the screen.
        if (characterCamera) cameraOffset.z = characterCamera->RescaleForAspect(cameraOffset.z);
    }
    if (pickupLists.empty()) MakeTurboPickups();
    // Subscribes only while no live game link is held. The link is remembered so that OnDestroy
    // unsubscribes from the same object.
    if (RunnerGameLink* game = RunnerGameLink::Instance(); game && !_menuGame.Get()) {
        _menuHandle = game->OnStageMenuSequence.Subscribe([this] { ResetPickups(); });
        _menuGame.Reset(game);
    }
}

void Flypack::OnDestroy() {
    // The subscribed callback captures this, so it must be gone before this object is. The weak
    // reference gives nothing when the game link was destroyed first.
    if (RunnerGameLink* game = _menuGame.Get()) game->OnStageMenuSequence.Unsubscribe(&_menuHandle);
    _menuGame.Reset();
}

void Flypack::MakeTurboPickups() {
    engine::SceneLoader* loader = world().FindService<engine::SceneLoader>();
    if (TurboHeadstartPickupPrefab.Empty() || !loader) return;
    for (engine::GameObject*& group : TurboHeadstartPickups) {
        group = loader->Instantiate(TurboHeadstartPickupPrefab.name);
        if (!group) {
            engine::Log::Error("Flypack: the turbo pickup group '" + TurboHeadstartPickupPrefab.name +
                               "' cannot be made; head starts fly without turbo pickups");
            // An empty list fails the size check in PlacePickups, so a partly made set is never
            // placed.
            pickupLists.clear();
            return;
        }
        group->transform().SetPosition(TURBO_HIDDEN);
        // Entry i of pickupLists belongs to group i of TurboHeadstartPickups; PlacePickups and
        // ResetPickups index both with the same number.
        pickupLists.push_back(group->GetComponentsInChildren<TrackObject>(true));
        group->SetActive(false);
    }
}

void Flypack::PlacePickups(float z) {
    // Outside a head start, or without a full set of three groups, a newly laid piece changes
    // nothing.
    if (!headStart || pickupLists.size() != TurboHeadstartPickups.size()) return;
    std::array<int, 3> taken{-1, -1, -1};
    for (std::size_t i = 0; i < TurboHeadstartPickups.size(); ++i) {
        engine::GameObject* group = TurboHeadstartPickups[i];
        const std::vector<TrackObject*>& variants = pickupLists[i];
        if (!group || variants.empty()) continue;
        group->SetActive(true);
        // The groups land at x -20, 0 and 20. With flyHeight 105 they sit at height 100, and a
        // piece laid at z 1000 puts them at z 925.
        group->transform().SetPosition({20.0f * static_cast<float>(i) - 20.0f, flyHeight - 5.0f, z - 75.0f});
        // Three groups, three different variants: drawn again until no earlier group holds it
        // (a group with fewer variants shows its last).
        int d = 0;
        // The -1 entries match no draw. At most two numbers are taken when the last group draws,
        // so a free one remains and the loop can end.
        do {
            d = engine::Random::Shared().Range(0, 3);
        } while (std::find(taken.begin(), taken.end(), d) != taken.end());
        taken[i] = d;
        // Keeps the index inside a shorter list: a draw of 2 in a group of two variants shows
        // index 1.
        d = std::min(d, static_cast<int>(variants.size()) - 1);
        for (std::size_t j = 0; j < variants.size(); ++j) {
            // An earlier placement may have left another variant showing, so the rest are switched
            // off each time.
            if (static_cast<int>(j) == d) continue;
            variants[j]->Deactivate();
            variants[j]->gameObject().SetActive(false);
        }
        variants[static_cast<std::size_t>(d)]->gameObject().SetActive(true);
        variants[static_cast<std::size_t>(d)]->Activate();
        _shownTurbo[i] = variants[static_cast<std::size_t>(d)];
    }
}

void Flypack::ResetPickups() {
    // With no groups made the lists are empty and the loop does nothing, so the menu event may
    // come at any time after Start.
    for (std::size_t i = 0; i < pickupLists.size() && i < TurboHeadstartPickups.size(); ++i) {
        for (TrackObject* variant : pickupLists[i]) variant->Deactivate();
        if (engine::GameObject* group = TurboHeadstartPickups[i]) {
            group->transform().SetPosition(TURBO_HIDDEN);
            group->SetActive(false);
        }
    }
    // Keeps ShownTurboPickups from reporting variants that are now hidden.
    _shownTurbo.fill(nullptr);
}

void Flypack::HandleSwipe(SwipeDir swipeDir) {
    if (!character) return;
    const float speed = character->speed() ? character->speed()->currentSpeed : 0.0f;
    // A lane change covers the same forward distance at any speed: 60 units at speed 120 take 0.5
    // s. A runner standing still gets duration 0 instead of a division by zero.
    const float duration = speed > 0.0f ? characterChangeTrackLength / speed : 0.0f;
    if (swipeDir == SwipeDir::Left) character->ChangeTrack(-1, duration);
    if (swipeDir == SwipeDir::Right) character->ChangeTrack(+1, duration);
}

void Flypack::ReleaseCoins() {
    if (coinsManager) coinsManager->ReleaseCoins();
}

// Blend 0 gives the camera as it stood at take-off, blend 1 the flight camera behind the runner.
// The offset and aim height are mixed first by aimBlend, then the whole placement by blend. With a
// start aim of 10 and cameraAimOffset 20, an aimBlend of 0.5 aims 15 above the runner.
void Flypack::PlaceCamera(float blend, float aimBlend) {
    if (!characterCamera || !character) return;
    const glm::vec3 p = character->Position();
    const glm::vec3 base(_cameraX, p.y, p.z);
    const glm::vec3 offset = _startCameraOffset + (cameraOffset - _startCameraOffset) * aimBlend;
    const float aim = _startAim + (cameraAimOffset - _startAim) * aimBlend;
    glm::vec3 position = _startCameraPosition + (base + offset - _startCameraPosition) * blend;
    glm::vec3 target = _startCameraTarget + (base + UP * aim - _startCameraTarget) * blend;
    // Position and target share one x, so the camera looks straight along the track and does not
    // turn during a lane change.
    position.x = target.x = _cameraX;
    characterCamera->position = position;
    characterCamera->target = target;
}

void Flypack::BreakCeiling() {
    if (_brokeCeiling || !character || !character->IsInsideSubway()) return;
    // The limit is compared with the runner's height y. Take-off calls this each frame after the
    // move, so the subway is left on the first frame above it.
    if (character->Position().y <= hitCeilingZPosition) return;
    _brokeCeiling = true;
    character->ForceLeaveSubway();
    TrackLinks::Game().SetSkyBrightness(1.0f);
}

// Both headStart and powerType are read here and must be set before the state starts. They are
// separate: headStart selects the kind of flight, powerType the timer and whether a pickup is
// counted.
engine::Routine Flypack::Begin() {
    RunnerGameLink* game = RunnerGameLink::Instance();
    if (!character) character = Character::Instance();
    if (!characterCamera) characterCamera = CharacterCamera::Instance();
    Track* track = Track::Instance();
    Speed* speed = character ? character->speed() : nullptr;
    if (!game || !character || !track || !speed) {
        // Nothing has been switched off or registered yet, so going back to running needs no
        // clean-up.
        if (game) game->ReturnToRunning();
        co_return;
    }
    PowerupGameLink& powerups = PowerupGameLink::Current();
    engine::CharacterController* controller = character->Controller();
    engine::CapsuleCollider* trigger = character->characterCollider;

    // ---- Start ----
    isActive = true;
    _brokeCeiling = false;
    character->IsGrounded = false;
    character->verticalSpeed = 0.0f;
    character->ResetOneway();
    if (powerType != PropType::headsprint) powerups.CountPickedUpPowerup();
    // Registered before the flight length is worked out, because a pickup flight reads its time
    // from this timer.
    Powerup = powerups.RegisterPowerup(powerType);
    powerups.PauseAttachmentsInFlight();
    character->StopStumble();
    if (SpringJump* spring = SpringJump::Instance(); spring && spring->isActive) spring->Stop();
    OnStart.Invoke(headStart);
    if (!headStart) powerups.PlaySound(startSound);
    if (LineManager* lines = LineManager::Instance()) lines->ClearTopLevelLines();

    // Runner and camera are read before anything moves; the whole take-off blends from these
    // values.
    const glm::vec3 p0 = character->Position();
    const float y0 = p0.y;
    const glm::vec3 camera0 = characterCamera ? characterCamera->transform().Position() : p0 + cameraOffset;
    const glm::vec3 target0 = characterCamera ? characterCamera->target : p0 + UP * cameraAimOffset;
    _startCameraOffset = camera0 - p0;
    _startAim = target0.y - p0.y;
    // No obstacle stops or hurts the runner in the air; pickups wait for the end of the take-off.
    // The state places the chase camera (off on the menu until a state turns it on).
    if (characterCamera) characterCamera->SetEnabled(true);
    if (controller) controller->SetEnabled(false);
    if (trigger) trigger->SetEnabled(false);
    _cameraX = camera0.x;
    _cameraXVelocity = 0.0f;

    float flightTime = 0.0f;
    float v = 0.0f;
    if (headStart) {
        const GameDataInfo& profile = GameDataInfo::Instance();
        v = profile.GetPowerupSpeed(PropType::headsprint);
        headStartSpeed = v;
        // The take-off is taken out of the duration here and added back in flightLength. A
        // duration of 10 s at speed 300 gives a distance of 2550, a flightTime of 8.5 s and a
        // flightLength of 2550 + 450 = 3000.
        headStartDistance = (profile.GetPowerupDuration(PropType::headsprint) - flyAheadDuration) * v;
        OnActivateTurboHeadstart.Invoke();
        // Listeners of the event may have changed speed or distance, so both are read again from
        // the fields.
        v = headStartSpeed;
        SetFOV();
        flightTime = headStartSpeed > 0.0f ? headStartDistance / headStartSpeed : 0.0f;
    } else {
        flightTime = Powerup ? Powerup->timeLeft : 0.0f;
        v = speed->currentLevelSpeed * speedup;
    }
    // The speed divides the distance below, so a missing or zero speed falls back to the plain
    // level speed.
    if (v <= 0.0f) v = speed->currentLevelSpeed;
    const float flightLength = flightTime * v + v * flyAheadDuration;
    flypackSpeed = v;
    flyAheadDistance = v * flyAheadDuration;
    const float landingDistance = track->LayJetpackPieces(character->z, flightLength);
    // The cruise is timed from the landing distance the track reports, not from the length asked
    // for. With 3100 reported, speed 300 and a normalised speed of 1, flypackDistance is 3050 and
    // the cruise lasts 3050 / 300 - 1.5, about 8.67 s.
    flypackDistance = landingDistance - stopBeforeLandingChunkDistance * powerups.NormalizedGameSpeed();
    extendedFlyDuration = flypackDistance / v - flyAheadDuration;
    if (!headStart && coinsManager) {
        // The coinOffset added to the start is taken off the length, so the trail ends where the
        // cruise does. In the same example it starts 650 ahead and runs 2400, to 3050.
        coinsManager->Spawn(character->z + flyAheadDistance + coinOffset, v * extendedFlyDuration - coinOffset,
                            flyHeight);
    }
    startTime = engine::Time::GameTime();
    // The durations were worked out from v, so the runner has to move at v for the flight to end
    // at the landing piece.
    speed->currentSpeed = v;
    _startCameraPosition = camera0;
    _startCameraTarget = target0;

    // One frame of flight, shared by take-off and cruise. Height comes from the caller, not from
    // gravity. It must run before PlaceCamera, which reads the position and _cameraX set here; a
    // runner at x 20 draws the camera towards 18.
    auto fly = [&](float height) {
        game->HandleControls();
        character->z += speed->currentSpeed * engine::Time::DeltaTime();
        character->transform().SetPosition(track->GetPosition(character->x, character->z) + UP * height);
        character->CalcOnTrackPiece();
        // The flight pieces are laid at take-off, so no laying recycles what falls behind: this does.
        track->CleanupTrackPieces(character->z);
        if (coinsManager) coinsManager->ReleaseCoinsBefore(character->z - TRAIL_KEPT_BEHIND);
        _cameraX = SmoothDampFloat::Damp(_cameraX, character->Position().x * CAMERA_X_FOLLOW, _cameraXVelocity,
                                         smoothCameraXDuration, engine::Time::DeltaTime());
    };

    // ---- Take-off ----
    for (;;) {
        // A take-off duration of zero counts as finished and skips the loop. Halfway through, at
        // 0.75 s, a runner who started at height 0 is at 52.5.
        const float a = flyAheadDuration > 0.0f ? (engine::Time::GameTime() - startTime) / flyAheadDuration : 1.0f;
        if (a >= 1.0f) break;
        const float rise = pMath::SmoothStep01(a);
        fly(y0 + (flyHeight - y0) * rise);
        PlaceCamera(rise, rise);
        BreakCeiling();
        game->UpdateMeters();
        game->LayTrackChunks();
        co_yield engine::Routine::NextFrame;
    }
    // Only the trigger returns now, so pickups can be collected; the controller stays off until
    // landing. The clock restarts because the cruise measures its own time.
    if (trigger) trigger->SetEnabled(true);
    startTime = engine::Time::GameTime();

    // ---- Cruise ----
    for (;;) {
        const float f = extendedFlyDuration > 0.0f ? (engine::Time::GameTime() - startTime) / extendedFlyDuration : 1.0f;
        if (f >= 1.0f) break;
        // Both events are raised on every frame past their mark, not once, so listeners must
        // accept repeats.
        if (headStart && f > 0.8f) OnHidTurboHeadstartButtons.Invoke();
        if (headStart && f > 0.9f) OnDeactivateTurboHeadstart.Invoke();
        fly(flyHeight);
        PlaceCamera(1.0f, 1.0f);
        game->UpdateMeters();
        game->LayTrackChunks();
        co_yield engine::Routine::NextFrame;
    }

    // ---- Landing ----
    isActive = false;
    OnStop.Invoke();
    powerups.PlaySound(powerDownSound);
    if (characterCamera) characterCamera->ResetShake();
    if (controller) controller->SetEnabled(true);
    // A jump of height 0: the runner falls from the flight height under gravity.
    character->verticalSpeed = 0.0f;
    // Called before ReturnToRunning, while the game can still be in flypack mode, which lets the
    // view tween back instead of jumping.
    RevertFOV();
    ReleaseCoins();
    // The coin sound's flight ladder starts again with the next flight.
    if (PickupParticles* effects = character->CharacterPickupParticleSystem) effects->OnFlypackStop();
    // Must come before headStart is cleared below. A pickup flight makes no such speed change
    // here.
    if (headStart) speed->ChangeCurrentSpeed(speed->speed().rampUpDuration *
                                                GameDataInfo::Instance().GetPowerupLandSpeed(PropType::headsprint));
    headStart = false;
    game->ReturnToRunning();
    powerups.ContinueAttachments();
}

engine::Camera* Flypack::ChaseCamera() const {
    // Falls back to the scene's camera when Start or Begin has not found one yet. The result may
    // be null, and callers check it.
    const CharacterCamera* chase = characterCamera ? characterCamera : CharacterCamera::Instance();
    return chase ? chase->Camera() : nullptr;
}

// The running field of view is for a 16:9 reference; the camera's aspect ratio divides it.
void Flypack::SetFOV() {
    engine::Camera* camera = ChaseCamera();
    const RunningStateLink* running = RunningStateLink::Instance();
    if (!camera || !running) return;
    // With reduced motion the view widens a third as far, like every other punch.
    const float widening = Settings::ReducedMotion() ? megaHeadstartFOV * Settings::REDUCED_FOV_SHARE : megaHeadstartFOV;
    // Starts from the current view, so a tween cut short continues without a jump. A running view
    // of 96 widened by 10 at aspect ratio 2 ends at 53.
    ResetFOV(camera->fieldOfView, (running->CameraFieldOfView() + widening) / camera->Aspect());
}

void Flypack::RevertFOV() {
    engine::Camera* camera = ChaseCamera();
    const RunningStateLink* running = RunningStateLink::Instance();
    if (!camera || !running) return;
    const float end = running->CameraFieldOfView() / camera->Aspect();
    const RunnerGameLink* game = RunnerGameLink::Instance();
    if (game && (game->IsInRunningMode() || game->IsInFlypackMode())) {
        ResetFOV(camera->fieldOfView, end);
    } else {
        // A tween left running would write over the value set here on its next step.
        if (_fovTween) StopRoutine(_fovTween);
        _fovTween = 0;
        camera->fieldOfView = end;
    }
}

void Flypack::ResetFOV(float fovStart, float fovEnd) {
    // One tween at a time: two would write the same field of view in turn.
    if (_fovTween) StopRoutine(_fovTween);
    _fovTween = StartRoutine(FovTween(fovStart, fovEnd));
}

// k grows by the frame time over trasitionTime; the tween ends once k has reached 1 after a step.
engine::Routine Flypack::FovTween(float fovStart, float fovEnd) {
    float k = 0.0f;
    for (;;) {
        engine::Camera* camera = ChaseCamera();
        // The menus stage their own view.
        const RunnerGameLink* game = RunnerGameLink::Instance();
        if (!camera || (game && !game->IsInGame.Get())) break;
        // The last step usually overshoots, so k is capped. With a transition of 1 s and frames of
        // 0.4 s, k goes 0, 0.4, 0.8, 1.2, and the last counts as 1, which lands exactly on fovEnd.
        camera->fieldOfView = fovStart + (fovEnd - fovStart) * std::min(k, 1.0f);
        if (k >= 1.0f) break;
        k += trasitionTime > 0.0f ? engine::Time::DeltaTime() / trasitionTime : 1.0f;
        co_yield engine::Routine::NextFrame;
    }
    // Reached on both ways out of the loop, so a later ResetFOV or RevertFOV does not try to stop
    // a finished routine.
    _fovTween = 0;
}

} // namespace lanebound
