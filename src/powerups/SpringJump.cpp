/*
 * Runs the spring jump as a routine that moves the runner along a precomputed arc instead of
 * through physics. Begin switches the character controller off, lays the coins and the landing
 * bonus, then sets position and camera each frame from the fraction of the jump covered so far. A
 * swipe can clear isActive while controls are handled, so Begin tests that flag right after and
 * leaves without landing twice. EndSpring hands over to running, and a separate routine clears the
 * coins and the bonus later, since they must outlast the arc.
 */
#include "powerups/SpringJump.h"

#include "player/Character.h"
#include "player/CharacterCamera.h"
#include "player/RunnerGameLink.h"
#include "player/RunningStateLink.h"
#include "player/SmoothDampFloat.h"
#include "player/Speed.h"
#include "player/pMath.h"
#include "powerups/PowerupGameLink.h"
#include "profile/Upgrades.h"
#include "track/Track.h"
#include "track/TrackObject.h"
#include "track/pickups/LineManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceCache.h"

namespace lanebound {

namespace {
constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};
// With the runner at x = 20 the camera heads for x = 15, so it moves less sideways than the runner
// does.
constexpr float CAMERA_X_FOLLOW = 0.75f;
constexpr float SMOOTH_CAMERA_X_DURATION = 0.05f;
// The coin rows stay until the runner is this far past the end of the jump.
constexpr float CLEAN_UP_BEHIND = 100.0f;
// The bonus group waits out of sight, and shows in a lane this far past the end of the jump.
constexpr glm::vec3 BONUS_HIDDEN{0.0f, -200.0f, 0.0f};
constexpr float BONUS_PAST_END = 20.0f;
constexpr float LANE_X[] = {-20.0f, 0.0f, 20.0f};
} // namespace

SpringJump* SpringJump::Instance() {
    static engine::InstanceCache<SpringJump> cache;
    return cache.Get();
}

Curve::Channel SpringJump::ChannelOf(const std::vector<glm::vec2>& keys) {
    Curve::Channel channel;
    for (const glm::vec2& key : keys) channel.AddKey(key.x, key.y, std::nullopt, std::nullopt);
    return channel;
}

// Can run more than once, because Begin calls it when the curves are not built yet. The flags keep
// the work from being repeated.
void SpringJump::Start() {
    if (!_curvesBuilt) {
        _curvesBuilt = true;
        _jumpCurve = ChannelOf(jumpCurve);
        _cameraCurve = ChannelOf(cameraCurve);
        _cameraAimFollowCurve = ChannelOf(cameraAimFollowCurve);
    }
    if (!characterCamera) characterCamera = CharacterCamera::Instance();
    // The result is written back into cameraOffset.z, so a second pass would rescale a value that
    // is already rescaled.
    if (!_cameraOffsetRescaled) {
        _cameraOffsetRescaled = true;
        if (characterCamera) cameraOffset.z = characterCamera->RescaleForAspect(cameraOffset.z);
    }
    if (!_bonusGroup) MakeBonusGroup();
}

// Each bonus pickup enters the draw list as often as its catalogue spawn probability says.
void SpringJump::MakeBonusGroup() {
    engine::SceneLoader* loader = world().FindService<engine::SceneLoader>();
    if (chestPrefab.Empty() || !loader) return;
    _bonusGroup = loader->Instantiate(chestPrefab.name);
    if (!_bonusGroup) {
        engine::Log::Error("SpringJump: the bonus group '" + chestPrefab.name + "' cannot be made; jumps land without one");
        return;
    }
    _bonusGroup->transform().SetPosition(BONUS_HIDDEN);
    list = _bonusGroup->GetComponentsInChildren<TrackObject>(true);
    weightedList.clear();
    for (const pickupWeight& entry : weightList) {
        const Upgrade* upgrade = Upgrades::Find(entry.type);
        // A type without an upgrade entry gets weight 0 and is never drawn. Weights of 3 and 1 for
        // two pickups give a list of four pointers, so their chances are 3/4 and 1/4.
        const int weight = upgrade ? upgrade->spawnProbability : 0;
        for (TrackObject* object : list) {
            if (object->gameObject().Name() != entry.pickupName) continue;
            for (int i = 0; i < weight; ++i) weightedList.push_back(object);
        }
    }
    for (TrackObject* object : list) object->Deactivate();
    _bonusGroup->SetActive(false);
}

void SpringJump::ShowBonus(float endZ) {
    // The lane is drawn for every jump, shown or not.
    const int lane = engine::Random::Shared().Range(0, 3);
    // Cleared before the early return, so a jump without a bonus does not still point at the
    // pickup of the last one.
    bonusShown = nullptr;
    if (!_bonusGroup || !willShowPickup || weightedList.empty()) return;
    const Track* track = Track::Instance();
    const glm::vec3 at = track ? track->GetPosition(0.0f, endZ + BONUS_PAST_END) : glm::vec3(0.0f, 0.0f, endZ + BONUS_PAST_END);
    // The lane table gives x, the track gives y and z. HeightAt(1) adds the height at which the
    // arc ends: 0.4 * 95 = 38 with the default values.
    _bonusGroup->transform().SetPosition({LANE_X[lane], at.y + HeightAt(1.0f), at.z});
    _bonusGroup->SetActive(true);
    const int drawn = engine::Random::Shared().Range(0, static_cast<int>(weightedList.size()));
    bonusShown = weightedList[static_cast<std::size_t>(drawn)];
    // The other pickups are switched off one by one, because activating the group would otherwise
    // show them all. HideBonus switches them on again.
    for (TrackObject* object : list) {
        if (object == bonusShown) continue;
        object->Deactivate();
        object->gameObject().SetActive(false);
    }
    bonusShown->gameObject().SetActive(true);
    bonusShown->Activate();
}

void SpringJump::HideBonus() {
    bonusShown = nullptr;
    if (!_bonusGroup) return;
    for (TrackObject* object : list) {
        object->Deactivate();
        object->gameObject().SetActive(true);
    }
    _bonusGroup->transform().SetPosition(BONUS_HIDDEN);
    _bonusGroup->SetActive(false);
}

// Also works before Start, by building a temporary channel from the keys. With the defaults, t =
// 0.5 gives 1 * 95 = 95, the top of the arc.
float SpringJump::HeightAt(float t) const {
    const Curve::Channel curve = _curvesBuilt ? _jumpCurve : ChannelOf(jumpCurve);
    return curve.Evaluate(t) * jumpHeight;
}

void SpringJump::HandleSwipe(SwipeDir swipeDir) {
    if (!character || !isActive) return;
    const float speed = character->speed() ? character->speed()->currentSpeed : 0.0f;
    // Turns a length of track into seconds, so a lane change covers the same distance at any
    // speed: 60 units at speed 120 take 0.5 s. A speed of 0 gives 0 instead of a division by zero.
    const float duration = speed > 0.0f ? characterChangeTrackLength / speed : 0.0f;
    switch (swipeDir) {
    case SwipeDir::Down:
        // Ends the jump first, so the controller is on again and isActive is false before the roll
        // starts.
        EndSpring();
        character->Roll();
        break;
    case SwipeDir::Left: character->ChangeTrack(-1, duration); break;
    case SwipeDir::Right: character->ChangeTrack(+1, duration); break;
    case SwipeDir::Up:
    case SwipeDir::None: break;
    }
}

// Unlike EndSpring, this leaves the controller, the vertical speed and the attachments alone and
// does not ask the game to return to running.
void SpringJump::Stop() {
    isActive = false;
    OnStop.Invoke();
}

void SpringJump::EndSpring() {
    isActive = false;
    OnStop.Invoke();
    PowerupGameLink& powerups = PowerupGameLink::Current();
    powerups.PlaySound(landingSound);
    if (character) {
        if (engine::CharacterController* controller = character->Controller()) controller->SetEnabled(true);
        // Set before the running state's first step, which runs as it becomes current.
        character->verticalSpeed = character->CalculateJumpVerticalSpeed(finalJumpSpeed);
        character->isJumping = true;
    }
    // Set before ReturnToRunning for the same reason as the vertical speed above.
    if (RunningStateLink* running = RunningStateLink::Instance()) running->transitionFromPogostick = true;
    if (RunnerGameLink* game = RunnerGameLink::Instance()) game->ReturnToRunning();
    powerups.ContinueAttachments();
    reachedHangtime = false;
}

void SpringJump::ReleaseCoins() {
    // Stops a CleanUpPickups still waiting from an earlier jump, which would otherwise release the
    // coins of the next one.
    StopAllRoutines();
    coinsManager.ReleaseCoins();
    HideBonus();
}

// For a jump from z = 0 over 800 units, the wait ends once the runner reaches z = 900. It also
// ends if there is no character.
engine::Routine SpringJump::CleanUpPickups(float endZ) {
    while (character && character->z < endZ + CLEAN_UP_BEHIND) co_yield engine::Routine::NextFrame;
    coinsManager.ReleaseCoins();
    HideBonus();
}

engine::Routine SpringJump::Begin() {
    RunnerGameLink* game = RunnerGameLink::Instance();
    if (!character) character = Character::Instance();
    if (!characterCamera) characterCamera = CharacterCamera::Instance();
    if (!_curvesBuilt) Start();
    Track* track = Track::Instance();
    Speed* speedModel = character ? character->speed() : nullptr;
    // Without these four the arc cannot be computed, so the state gives control back before it has
    // changed anything on the character.
    if (!game || !character || !track || !speedModel) {
        if (game) game->ReturnToRunning();
        co_return;
    }
    PowerupGameLink& powerups = PowerupGameLink::Current();

    // ---- Start ----
    isActive = true;
    reachedHangtime = false;
    if (LineManager* lines = LineManager::Instance()) lines->ToggleLines(true);
    if (character->blobShadow) character->blobShadow->SetActive(false);
    character->inAirJump = false;
    character->IsGrounded = false;
    powerups.CountPickedUpPowerup();
    powerups.PauseAttachmentsInFlight();
    character->StopStumble();
    // The arc writes the position directly, so the controller stays off until EndSpring.
    if (engine::CharacterController* controller = character->Controller()) controller->SetEnabled(false);
    OnStart.Invoke();
    powerups.PlaySound(startSound);
    // The state places the chase camera (off on the menu until a state turns it on).
    if (characterCamera) characterCamera->SetEnabled(true);

    const glm::vec3 p0 = character->Position();
    const float startZ = character->z;
    const float endZ = startZ + jumpDistance;
    // A jump taken over by a flypack still clears its rows behind the runner.
    ReleaseCoins();
    // Must follow ReleaseCoins, which stops all routines and would end this one as well.
    StartRoutine(CleanUpPickups(endZ));

    // Read once, so a change of the game's speed during the jump does not alter the arc's pace.
    const float speed = speedModel->currentSpeed;
    const glm::vec3 camera0 = characterCamera ? characterCamera->transform().Position() : p0 + cameraOffset;
    const glm::vec3 target0 = characterCamera ? characterCamera->target : p0 + UP * cameraAimOffset;
    // The two start offsets record where the camera stood and looked at take-off, so the blends
    // below can begin from that view without a cut.
    const glm::vec3 startGap = camera0 - target0;
    const glm::vec3 startOffset = camera0 - p0;
    SmoothDampFloat cameraX(camera0.x, SMOOTH_CAMERA_X_DURATION);
    cameraX.smoothTime = smoothCameraXDuration;

    // Both bounds are left out. With rows = 5, a start of 0 and an end of 4, i runs from 1 to 3,
    // which puts rows at 160, 320 and 480 of 800 units. Equal bounds lay none.
    for (int i = startRowPosition + 1; i < endRowPosition; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(rows);
        coinsManager.placeRow(startZ + jumpDistance * f, HeightAt(f));
    }
    ShowBonus(endZ);

    // ---- The arc ----
    while (character->z < endZ) {
        game->HandleControls();
        // A swipe down ended the jump and handed over to running.
        if (!isActive) co_return;
        // z moves before t is taken, so the last pass can give a t slightly above 1.
        character->z += speed * engine::Time::DeltaTime();
        const float t = (character->z - startZ) / jumpDistance;
        glm::vec3 position = track->GetPosition(character->x, character->z) + UP * HeightAt(t);
        // Blends from the take-off height to the curve. With fadeInPosition 0.1, t = 0.05 lies
        // halfway between the two. The test for a value above 0 guards the division.
        if (t <= fadeInPosition && fadeInPosition > 0.0f) {
            position.y = pMath::ClampedLerp(p0.y, position.y, t / fadeInPosition);
        }
        if (!reachedHangtime && t > hangtimePosition) {
            reachedHangtime = true;
            OnHangtime.Invoke();
            character->NotifyOnHangtime();
        }
        character->transform().SetPosition(position);
        character->CalcOnTrackPiece();

        if (characterCamera) {
            cameraX.target = position.x * CAMERA_X_FOLLOW;
            cameraX.Update();
            const glm::vec3 offset = startOffset + (cameraOffset - startOffset) * pMath::SmoothStep01(t);
            const glm::vec3 p = glm::vec3(cameraX.value, position.y, position.z) + offset;
            // A curve value of 0 holds the camera at its take-off height and 1 follows the runner
            // fully. The default keys reach 1 at t = 0.3, 240 units into the jump.
            const float cameraY = camera0.y + (p.y - camera0.y) * _cameraCurve.Evaluate(t);
            const glm::vec3 c(cameraX.value, cameraY, p.z);
            // Blends the aim from the old view, carried along with the camera, to a point above
            // the runner.
            const glm::vec3 from = c - startGap;
            const glm::vec3 to = position + UP * cameraAimOffset;
            glm::vec3 target = from + (to - from) * _cameraAimFollowCurve.Evaluate(t);
            // The target shares the camera's x, so the view never turns sideways during lane
            // changes.
            target.x = cameraX.value;
            characterCamera->position = c;
            characterCamera->target = target;
        }
        game->UpdateMeters();
        game->LayTrackChunks();
        co_yield engine::Routine::NextFrame;
    }
    // Reached only when the arc runs to its end; a swipe down has already called this and left the
    // loop.
    EndSpring();
}

} // namespace lanebound
