// The runner's speed model: the level speed follows the active profile's ramp over run time; the
// current speed is what the forward step uses. Race effects switch profiles and continue the ramp
// from the present level speed, so a switch never makes the speed jump.
#pragma once

#include "player/SpeedManager.h"

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <functional>

namespace engine {
class Camera;
}

namespace lanebound {

class Speed : public engine::Component {
public:
    using SpeedInfo = SpeedManager::SpeedInfo;

    // Takes the scene's profiles and starts at the normal profile's minimum.
    void Awake() override;
    // Every run start: the ramp restarts (a race starts at full race speed); raises OnSpeedChanged.
    void Intro();
    // The active profile for the kind of run, with its ramp starting now (in the past for a race).
    void ResetSpeed();
    // Every frame before the game controller's Update (the runner template gives the speed model
    // the earlier update order): OnUpdate.
    void Update() override { OnUpdate(); }
    // Recomputes the level speed (frozen on the tutorial track).
    virtual void OnUpdate();
    // In a race only: the current speed takes the level speed (the runner calls it every frame).
    void SetCurrentSpeedToLevelSpeed();
    // Jumps the ramp forward by timeOffset seconds.
    void ChangeCurrentSpeed(float timeOffset);

    // Race effects.
    void ActivateHalo();
    void DeactivateHalo() {}
    void ActivateHighSpeedInfo(bool unused);
    // Winds the speed-up down to the race maximum, then calls back (at once when already there).
    void DeactivateHighSpeedInfo(std::function<void()> callback);
    void ActivateLowSpeedInfo();
    void DeactivateLowSpeedInfo();
    void ActivateSprintSpeed();
    void DeactivateSprintSpeed(std::function<void()> callback);

    // The active profile's ramp at ramp time t.
    float SetSpeed(float t, bool up) const { return SpeedManager::SetSpeed(t, _speed, up); }
    float SetSpeed(float t) const { return SetSpeed(t, direction); }
    const SpeedInfo& speed() const { return _speed; }
    float MinimumSpeed() const { return _speed.min; }

    SpeedManager* manager = nullptr;
    float internalStartTime = 0.0f;
    float currentLevelSpeed = 0.0f;
    float currentSpeed = 0.0f;
    float highSpeedFOV = 0.0f;
    // The sprint widens the chase camera's view; an opponent's speed model leaves the camera alone.
    bool tweensCamera = true;
    // The speed assist of this run: every profile's speeds times this (1 in a race), from the
    // settings at the run's start.
    float assistScale = 1.0f;
    float transition = 0.0f;
    bool direction = true;
    engine::Event<float> OnSpeedChanged;

    // The active profile (a private copy, rewritten by switches and wind-downs).
    SpeedInfo _speed;

private:
    // The profile source: the scene's manager, or class defaults without one.
    const SpeedManager& Profiles() const;
    // After a profile switch: the new ramp passes through the present level speed now.
    void ContinueFromLevelSpeed();
    // Takes a speed profile, scaled by the run's speed assist.
    void UseProfile(const SpeedInfo& profile);
    engine::Routine HighSpeedWindDown(std::function<void()> callback);
    engine::Routine SprintWindDown(std::function<void()> callback);
    // Tweens the chase camera's field of view from start to end over about one second.
    engine::Routine resetFov(float start, float end);
    void StartFovTween(float endFov);
    static bool IsRaceRun();
    static engine::Camera* ChaseCamera();
};

} // namespace lanebound
