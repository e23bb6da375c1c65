// The ordinary running mode: its loop moves the runner (input, gravity, forward step), places the
// chase camera from smoothed offsets (with the tunnel and stair curves, the subway ceiling and the
// landing transitions after a flight or a spring jump), classifies the ground after every landing
// and keeps the run-distance counters.
#pragma once

#include "player/Curve.h"
#include "player/RunningStateLink.h"

#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <deque>

namespace engine {
class CharacterController;
class Collider;
class Transform;
} // namespace engine

namespace lanebound {

class Character;
class CharacterCamera;
class Game;
class Tunnel;

class Running : public RunningStateLink {
public:
    // The scene's running state, found on first use and cached.
    static Running* Instance();

    // Takes the runner and the camera and subscribes to the runner's stumble and landing events.
    void Start() override;
    void OnDestroy() override;

    engine::Routine Begin() override;
    void HandleSwipe(SwipeDir swipeDir) override;
    // Outside a race, with a helmet use owned and no helmet running: the helmet ride starts.
    void HandleDoubleTap() override;
    // Shakes the camera when asked, then hands the hit to the active run manager.
    void HandleCriticalHit(bool isShake) override;

    // Tunnel and stair zones (called by their triggers).
    void StartTunnel(float length) override;
    void EndTunnel() override {}
    void StartUpstair(float length, Tunnel& zone) override;
    void EndUpstair() override;
    void StartDownstair(float length, Tunnel& zone) override;
    void EndDownstair() override;
    // The stair's height at the runner's (or the given) distance into it; 0 without a stair.
    float GetStairYAtZ() const;
    float GetStairYAtZ(float atZ) const override;
    float GetDeltaY(float deltaZ) const;

    float CameraFieldOfView() const override { return cameraFOV; }

    // Every landing: classifies the surface under the runner by a downward ray.
    void UpdateGroundTag(engine::Transform& characterTransform);
    void LandedOnTrain(engine::Collider& collider);

    // Tuning (construction defaults).
    float tunnelDelta = -20.0f;
    float stairDeltaLength = 66.0f;
    float upstairDelta = -20.0f;
    float downstairDelta = 20.0f;
    glm::vec3 cameraOffset{0.0f, 33.0f, -33.0f}; // z is rescaled once for the camera's aspect ratio
    float cameraOffsetSmoothDuration = 0.5f;
    float cameraAimOffset = 20.0f;
    float cameraFOV = 60.0f; // for a 16:9 reference, divided by the aspect ratio
    float smoothCameraXDuration = 0.05f;
    float ySmoothDuration = 0.1f;
    float ySmoothDurationPogostick = 0.1f;
    float transitionTimeMax = 1.0f;
    float transitionTimeFlypack = 1.0f;
    float speedupTransitionTime = 5.0f;
    float speedupTransitionTimeLow = 10.0f;
    int GrindedTrainsBufferSize = 5;

    // State.
    bool transitionFromRevive = false;
    Tunnel* tunnel = nullptr;
    float tunnelStartZ = 0.0f;
    Curve offsetDeltaCurve;
    std::deque<engine::Collider*> GrindedTrains;

private:
    // Takes the collaborators once (the first loop or Start, whichever comes first).
    void TakeCollaborators();
    // The run-distance counters of one step.
    void CountDistance();

    Game* game = nullptr;
    Character* character = nullptr;
    engine::CharacterController* characterController = nullptr;
    CharacterCamera* characterCamera = nullptr;
    engine::Transform* characterCameraTransform = nullptr;
    bool _cameraOffsetRescaled = false;
    engine::EventHandle _stumbleHandle = 0;
    engine::EventHandle _landingHandle = 0;
    bool _subscribed = false;
};

} // namespace lanebound
