// The flypack character state: the runner rises to flight height, flies over the flight pieces at
// twice the level speed collecting a wandering coin trail, and drops onto the landing piece. The
// same flight, faster and without the trail, is the head start at the beginning of a run.
#pragma once

#include "player/CharacterState.h"
#include "powerups/ActiveProp.h"
#include "profile/PropType.h"

#include "engine/core/Event.h"
#include "engine/data/TemplateRef.h"
#include "engine/scene/WeakRef.h"

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
}

namespace lanebound {

class Character;
class CharacterCamera;
class RunnerGameLink;
class InAirCoinsManager;
class TrackObject;

class Flypack : public CharacterState {
public:
    // The scene's flypack state, found on first use and cached.
    static Flypack* Instance();

    // Takes the coin trail (made on this object when missing), rescales the camera offset once and
    // makes the three turbo pickup groups (hidden until a head start places them).
    void Start() override;
    void OnDestroy() override;

    //   first step  counted, timer registered, attachments paused, collisions off, flight pieces
    //               and the landing piece laid, the coin trail started
    //   take-off    flyAheadDuration s: rise to flyHeight, camera blended up; pickups off
    //   cruise      extendedFlyDuration s at flyHeight; pickups on
    //   landing     OnStop, collisions on, trail released, back to running (falling from the height)
    engine::Routine Begin() override;
    // Left and right change lane over characterChangeTrackLength; up and down do nothing.
    void HandleSwipe(SwipeDir swipeDir) override;
    bool PauseActiveModifiers() const override { return true; }
    // Returns the coins of the flight's trail to their pool.
    void ReleaseCoins();
    // A flight piece was laid at z: in a head start the three turbo pickup groups go 75 units in
    // front of it, one a lane, each showing another of its variants.
    void PlacePickups(float z);
    // Hides the three turbo pickup groups (on the menu's staging).
    void ResetPickups();
    // The variant each turbo group shows (none before a head start placed them).
    const std::array<TrackObject*, 3>& ShownTurboPickups() const { return _shownTurbo; }
    // The head start's wider view: tweens to the running field of view + megaHeadstartFOV (a third
    // of it with reduced motion).
    void SetFOV();
    // Back to the running field of view: tweened while running or flying, at once otherwise.
    void RevertFOV();
    // Tweens the chase camera's field of view from start to end over trasitionTime.
    void ResetFOV(float fovStart, float fovEnd);

    // Tuning (construction defaults).
    glm::vec3 cameraOffset{0.0f, 33.0f, -33.0f}; // z is rescaled once for the camera's aspect ratio
    float smoothCameraXDuration = 0.05f;
    float cameraAimOffset = 20.0f;
    float speedup = 2.0f;
    float flyHeight = 105.0f;
    float hitCeilingZPosition = 10.0f;
    float coinOffset = 200.0f;
    float flyAheadDuration = 1.5f;
    float stopBeforeLandingChunkDistance = 50.0f;
    float characterChangeTrackLength = 60.0f;
    std::string startSound = "FlypackStart";
    std::string powerDownSound = "PowerDown";
    float megaHeadstartFOV = 10.0f;
    float trasitionTime = 1.0f;
    // The turbo pickup group: one track object per variant.
    engine::TemplateRef TurboHeadstartPickupPrefab;

    // State.
    bool isActive = false;
    bool headStart = false;
    PropType powerType = PropType::flypack;
    std::shared_ptr<ActiveProp> Powerup;
    float extendedFlyDuration = 0.0f;
    float flyAheadDistance = 0.0f;
    float headStartDistance = 0.0f;
    float headStartSpeed = 0.0f;
    float flypackDistance = 0.0f;
    float flypackSpeed = 0.0f;
    float startTime = 0.0f;
    InAirCoinsManager* coinsManager = nullptr;
    std::array<engine::GameObject*, 3> TurboHeadstartPickups{};
    std::vector<std::vector<TrackObject*>> pickupLists;

    engine::Event<bool> OnStart;
    engine::Event<> OnStop;
    // The head start: its distance and speed may be changed by listeners of the activation.
    engine::Event<> OnActivateTurboHeadstart;
    engine::Event<> OnDeactivateTurboHeadstart;
    engine::Event<> OnHidTurboHeadstartButtons;

private:
    // The per-frame camera of the flight, blended from where the running camera was by `blend`.
    void PlaceCamera(float blend, float aimBlend);
    // Lifts the runner out of a subway it flies up through: once per flight.
    void BreakCeiling();
    engine::Routine FovTween(float fovStart, float fovEnd);
    engine::Camera* ChaseCamera() const;
    void MakeTurboPickups();

    Character* character = nullptr;
    CharacterCamera* characterCamera = nullptr;
    bool _cameraOffsetRescaled = false;
    bool _brokeCeiling = false;
    float _cameraX = 0.0f;
    float _cameraXVelocity = 0.0f;
    glm::vec3 _startCameraOffset{0.0f};
    float _startAim = 0.0f;
    glm::vec3 _startCameraPosition{0.0f};
    glm::vec3 _startCameraTarget{0.0f};
    engine::RoutineId _fovTween = 0;
    std::array<TrackObject*, 3> _shownTurbo{};
    engine::EventHandle _menuHandle = 0;
    engine::WeakRef<RunnerGameLink> _menuGame;
};

} // namespace lanebound
