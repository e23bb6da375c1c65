// Speed ramp, profile switches with continuity, and the race wind-downs.
#include "player/Speed.h"

#include "player/CharacterCamera.h"
#include "player/RunnerGameLink.h"
#include "player/RunningStateLink.h"
#include "player/pMath.h"
#include "profile/Settings.h"
#include "track/Track.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace lanebound {

namespace {
// The share of the race acceleration a speed-up zone winds down at, scaled by 150 / its speed.
constexpr float HIGH_SPEED_WIND_DOWN = 0.5f * 150.0f;
// Shortens the wind-down after a sprint to a tenth of the time the race acceleration would need.
constexpr float SPRINT_WIND_DOWN = 0.1f;
} // namespace

void Speed::Awake() {
    manager = SpeedManager::Instance();
    _speed = SpeedInfo{};
    UseProfile(Profiles().normalSpeed);
    direction = true;
    currentLevelSpeed = currentSpeed = SetSpeed(0.0f, true);
}

// With no manager, or one already destroyed, callers get the default profiles, so they need no
// null check of their own.
const SpeedManager& Speed::Profiles() const {
    static const SpeedManager defaults;
    return manager && !manager->IsDestroyed() ? *manager : defaults;
}

// Without a game link the run counts as endless.
bool Speed::IsRaceRun() {
    const RunnerGameLink* game = RunnerGameLink::Instance();
    return game && game->IsInRaceGame();
}

void Speed::Intro() {
    ResetSpeed();
    direction = true;
    const float s = SetSpeed(0.0f, true);
    currentLevelSpeed = currentSpeed = s;
    OnSpeedChanged.Invoke(s);
}

// Scales the two speeds but not the duration, so an assisted ramp takes just as long: at 0.8, 110
// to 220 over 200 s becomes 88 to 176 over 200 s.
void Speed::UseProfile(const SpeedInfo& profile) {
    _speed.Reset(profile);
    _speed.min *= assistScale;
    _speed.max *= assistScale;
}

// assistScale has to be set before UseProfile, which multiplies by it; a scale changed later
// reaches the active profile only at the next switch.
void Speed::ResetSpeed() {
    const float now = engine::Time::GameTime();
    // A race runs at its own speeds; an endless run takes the player's speed assist at its start.
    assistScale = IsRaceRun() ? 1.0f : Settings::GameSpeedScale();
    if (IsRaceRun()) {
        UseProfile(Profiles().raceSpeed);
        // The race starts at full race speed.
        internalStartTime = now - _speed.rampUpDuration;
    } else {
        UseProfile(Profiles().normalSpeed);
        internalStartTime = now;
    }
}

void Speed::OnUpdate() {
    const Track* track = Track::Instance();
    if (track && track->IsRunningOnTutorialTrack()) {
        // The ramp and the run clock stand still on the tutorial track.
        const float dt = engine::Time::DeltaTime();
        // Moving the start along with the clock keeps the ramp time constant, so the ramp goes on
        // from the same point after the tutorial. The early return also leaves currentLevelSpeed
        // as it was.
        internalStartTime += dt;
        if (RunnerGameLink* game = RunnerGameLink::Instance()) game->HoldRunClock(dt);
        return;
    }
    currentLevelSpeed = SetSpeed(engine::Time::GameTime() - internalStartTime, direction);
}

void Speed::SetCurrentSpeedToLevelSpeed() {
    if (IsRaceRun()) currentSpeed = currentLevelSpeed;
}

// An earlier start means a larger ramp time at the next OnUpdate; the level speed itself is not
// touched here.
void Speed::ChangeCurrentSpeed(float timeOffset) { internalStartTime -= timeOffset; }

// Solves the rising ramp for time. At 165 on a ramp from 110 to 220 over 200 s the share is 0.5,
// so the start is set 100 s back and OnUpdate finds 165 again. Below the minimum the share is
// negative and the start lies in the future, which SetSpeed extrapolates. A profile with equal
// minimum and maximum has no range to divide by and counts as fully ramped. Call it after
// UseProfile, since it reads the new _speed.
void Speed::ContinueFromLevelSpeed() {
    const float range = _speed.max - _speed.min;
    const float share = range != 0.0f ? (currentLevelSpeed - _speed.min) / range : 1.0f;
    internalStartTime = engine::Time::GameTime() - _speed.rampUpDuration * share;
}

// Starts the race ramp from its beginning instead of entering it at the present level speed.
void Speed::ActivateHalo() {
    UseProfile(Profiles().raceSpeed);
    internalStartTime = engine::Time::GameTime();
}

void Speed::ActivateHighSpeedInfo(bool /*unused*/) {
    UseProfile(Profiles().highSpeed);
    ContinueFromLevelSpeed();
}

void Speed::DeactivateHighSpeedInfo(std::function<void()> callback) { StartRoutine(HighSpeedWindDown(std::move(callback))); }

void Speed::ActivateLowSpeedInfo() {
    UseProfile(Profiles().lowSpeed);
    ContinueFromLevelSpeed();
}

void Speed::DeactivateLowSpeedInfo() {
    UseProfile(Profiles().raceSpeed);
    ContinueFromLevelSpeed();
}

void Speed::ActivateSprintSpeed() {
    UseProfile(Profiles().sprintSpeed);
    // A level below the sprint minimum is lifted straight to it and the ramp starts now; a higher
    // level enters the ramp at the matching point.
    if (currentLevelSpeed < _speed.min) {
        currentLevelSpeed = _speed.min;
        internalStartTime = engine::Time::GameTime();
    } else {
        ContinueFromLevelSpeed();
    }
    const RunningStateLink* running = RunningStateLink::Instance();
    // Reduced motion scales the widening only; the base field of view stays the same.
    const float widening = Settings::ReducedMotion() ? highSpeedFOV * Settings::REDUCED_FOV_SHARE : highSpeedFOV;
    StartFovTween((running ? running->CameraFieldOfView() : 60.0f) + widening);
}

void Speed::DeactivateSprintSpeed(std::function<void()> callback) { StartRoutine(SprintWindDown(std::move(callback))); }

// Turns _speed into a falling ramp: min takes the present level and max the race top, so the
// formula for rising speeds descends when min is the larger. The routine itself only waits;
// OnUpdate lowers currentLevelSpeed, and the loop ends once the ramp has reached max.
engine::Routine Speed::HighSpeedWindDown(std::function<void()> callback) {
    const SpeedInfo& race = Profiles().raceSpeed;
    _speed.min = currentLevelSpeed;
    _speed.max = race.max * assistScale;
    const float acc = SpeedManager::GetAcc(race);
    // The higher the starting speed, the shorter the wind-down. From 300 to 220 with a race
    // acceleration of 0.55, 80 / 0.55 is about 145 s, times 75 / 300 gives about 36 s. The zero
    // checks avoid both divisions, and a duration of 0 makes the next OnUpdate return max.
    _speed.rampUpDuration =
        acc != 0.0f && _speed.min != 0.0f ? std::abs(_speed.max - _speed.min) / acc * HIGH_SPEED_WIND_DOWN / _speed.min : 0.0f;
    internalStartTime = engine::Time::GameTime();
    while (currentLevelSpeed > _speed.max) co_yield engine::Routine::NextFrame;
    if (callback) callback();
}

// Works like HighSpeedWindDown, but starts from the sprint profile's maximum and takes the
// camera's view back at the same time.
engine::Routine Speed::SprintWindDown(std::function<void()> callback) {
    const SpeedManager& profiles = Profiles();
    _speed.min = profiles.sprintSpeed.max;
    _speed.max = profiles.raceSpeed.max;
    const float acc = SpeedManager::GetAcc(profiles.raceSpeed);
    // From 275 to 220 with a race acceleration of 0.55 this gives 55 / 0.55 * 0.1 = 10 s.
    _speed.rampUpDuration = acc != 0.0f ? std::abs(_speed.max - _speed.min) / acc * SPRINT_WIND_DOWN : 0.0f;
    internalStartTime = engine::Time::GameTime();
    const RunningStateLink* running = RunningStateLink::Instance();
    StartFovTween(running ? running->CameraFieldOfView() : 60.0f);
    while (currentLevelSpeed > profiles.raceSpeed.max * assistScale) co_yield engine::Routine::NextFrame;
    if (callback) callback();
}

// Both field-of-view values are for a 16:9 reference and are divided by the camera's aspect ratio.
void Speed::StartFovTween(float endFov) {
    if (!tweensCamera) return;
    engine::Camera* camera = ChaseCamera();
    if (!camera) return;
    // The tween starts from the camera's present view, so one begun halfway through another does
    // not jump. An endFov of 60 on a 16:9 camera becomes 33.75.
    StartRoutine(resetFov(camera->fieldOfView, endFov / camera->Aspect()));
}

engine::Routine Speed::resetFov(float start, float end) {
    float f = 0.0f;
    for (;;) {
        f += engine::Time::DeltaTime();
        // Looked up again at each step because the camera may be gone after a yield; the tween
        // then simply ends.
        engine::Camera* camera = ChaseCamera();
        if (!camera) co_return;
        camera->fieldOfView = pMath::ClampedLerp(start, end, f);
        co_yield engine::Routine::NextFrame;
        // Checked after the yield, so the routine lives one frame past the full blend and writes
        // the end value once more.
        if (f >= 1.0f) {
            if (engine::Camera* last = ChaseCamera()) last->fieldOfView = end;
            co_return;
        }
    }
}

engine::Camera* Speed::ChaseCamera() {
    CharacterCamera* chase = CharacterCamera::Instance();
    return chase ? chase->Camera() : nullptr;
}

} // namespace lanebound
