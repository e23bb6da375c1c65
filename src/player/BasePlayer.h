// The runner body shared by the player's runner and the race opponents: the lane model with its
// timed lane change and lean, jump, roll, gravity and landing, the forward step, the squeezed
// colliders while rolling, the post-hit halo and the classification of contacts with obstacles.
// It decides nothing about death: it classifies and raises events.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Variable.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "track/runner/RunnerStep.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
struct Bounds;
class CapsuleCollider;
class CharacterController;
class Collider;
class GameObject;
class Transform;
} // namespace engine

namespace lanebound {

class IPickup;
class Layers;
class OnTriggerObject;
class PickupParticles;
class RunnerGameLink;
class Speed;
class Track;

class BasePlayer : public engine::Component {
public:
    enum class ImpactX { Left = 0, Middle = 1, Right = 2 };
    enum class ImpactY { Upper = 0, Middle = 1, Lower = 2 };
    enum class ImpactZ { Before = 0, Middle = 1, After = 2 };
    enum class StumbleHorizontalHit { Left = 0, LeftCorner = 1, Center = 2, RightCorner = 3, Right = 4 };
    enum class StumbleVerticalHit { Upper = 0, Middle = 1, Lower = 2 };
    enum class StumbleType { Normal = 0, Bush = 1, Side = 2 };
    enum class OnChangeTrackDirection { Left = 0, Right = 1 };
    enum class CriticalHitType { HitObstacle = 0, DoubleStumble = 1, MovingTrain = 2, FallIntoWater = 3, None = 4 };

    BasePlayer();
    ~BasePlayer() override;

    // Reads the movement tuning (once; also from Initialize, whichever runs first) and gives the
    // colliders the body size it names.
    void Awake() override;

    // Called once by the body's owner (the game for the player, the race manager for opponents):
    // takes the collaborators, subscribes to the game's in-game flag and the squeeze, and stores the
    // colliders' normal sizes.
    virtual void Initialize();
    bool IsInitialized() const { return _initialized; }
    void OnDisable() override;

    // The start of a run: lane initialTrackIndex, z = 0, on the ground, idle; restarts the speed ramp.
    virtual void Restart();

    // A lane change of one lane (movement −1 or +1) taking `duration` seconds for a full lane; a
    // request in the running direction is queued (at most one), any other restarts the change.
    virtual void ChangeTrack(int movement, float duration);
    // Stops every sequence of the body (a running change ends where it stands) and starts a change.
    void ForceChangeTrack(int movement, float duration);
    // The lane-change sequence; advances once per frame, its first step in the frame it starts.
    virtual engine::Routine ChangeTrackCoroutine(int move, float duration);

    // A jump if grounded or still within the in-air tolerance; otherwise held for the next landing.
    virtual void Jump();
    void Jump(bool canJump);
    // Performs a held jump on the first grounded frame; called at the end of the state's frame.
    void CheckInAirJump();
    // Take-off speed of a jump of height h: √(2·h·gravity).
    float CalculateJumpVerticalSpeed(float h) const { return RunnerStep::JumpSpeed(tuning, h); }
    float CalculateJumpVerticalSpeed() const { return CalculateJumpVerticalSpeed(jumpHeight); }
    // Forward distance of a jump of height h at forward speed `forwardSpeed`.
    float JumpLength(float forwardSpeed, float h) const { return RunnerStep::JumpLength(tuning, forwardSpeed, h); }

    // A roll: squeezes the colliders and, in the air, drives the body down. Ignored while rolling.
    virtual void Roll();
    void Roll(bool transitionFromHeight);
    // The roll animation ended: the colliders grow back (unless another holder keeps the squeeze).
    void EndRoll();

    // Vertical motion and landing; once per frame, before MoveForward.
    virtual void ApplyGravity();
    // The forward step along the track at the speed model's current speed; carries the body to `x`.
    void MoveForward();

    // Stumbles are decided by the player's runner; the body only declares them.
    virtual void HandleStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                               const std::string& colliderName);
    // Starts (or refreshes) the post-hit halo; the count-down runs on Game so lane changes do not end it.
    virtual void HandleOnHalo(engine::Collider* collider);

    // Contacts of the runner's trigger capsule, through its relay; nothing in the body.
    virtual void OnCharacterColliderEnter(engine::Collider& /*collider*/) {}
    virtual void OnCharacterColliderExit(engine::Collider& /*collider*/) {}
    virtual void OnCharacterColliderStay(engine::Collider& /*collider*/) {}

    // The race's contact rules every body shares. Ignored: while stopColliding, the KeepOnHelmet
    // layer and the other runners (ghosts run through each other).
    bool IgnoredInRace(const engine::Collider& collider) const;
    // A Default trigger while grounded grounds the body; a solid collider off the Default layer is
    // a race hit (HandleOnHalo), and one the hit cannot knock away (layer 16) sends a lane change
    // back where it came from or lifts the body on top. True when it was one of those.
    bool GroundOrHitInRace(engine::Collider& collider);

    // Hands the pickup-effects component to the pickup being collected.
    void NotifyPickup(IPickup* pickup);

    // Where a contact lies across the obstacle, up the runner and along the obstacle's depth.
    ImpactX GetImpactX(const engine::Collider& collider) const;
    ImpactY GetImpactY(const engine::Collider& collider) const;
    ImpactZ GetImpactZ(const engine::Collider& collider) const;

    // World x of the current lane.
    float GetTrackX() const;

    void NotifyOnChangeTrack(OnChangeTrackDirection direction);
    void NotifyOnCriticalHit(CriticalHitType type);
    void NotifyOnHangtime();
    void NotifyOnJump();
    virtual void NotifyOnLanding();
    void NotifyOnRoll();
    void NotifyOnStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                         const std::string& colliderName);
    void NotifyOnHaloStart(engine::GameObject* hit);
    void NotifyOnHaloEnd();

    // Subscribed to the game's in-game flag: the end of a run stops the lane change where it stands.
    void DelegateIsInGame(bool isInGame);
    // Subscribed to the squeeze: small colliders while any holder asks for them.
    void DelegateSqueeze(bool squeezed);

    // Properties.
    int TrackIndex() const { return trackIndex; }
    void SetInitialTrackIndex(int index) { initialTrackIndex = index; }
    bool IsJumping() const { return isJumping; }
    void SetIsJumping(bool value) { isJumping = value; }
    bool IsRolling() const { return isRolling; }
    bool IsFalling() const { return isFalling; }
    void SetIsFalling(bool value) { isFalling = value; }
    const engine::VariableBool& SqueezeCollider() const { return squeezeCollider; }
    engine::VariableBool& SqueezeCollider() { return squeezeCollider; }
    virtual bool isStairing() const { return false; }
    // The speed model driving the forward step (may be missing in a bare scene).
    Speed* speed() const { return speedModel; }
    engine::CharacterController* Controller() const { return characterController; }
    // The world position of the body.
    glm::vec3 Position() const;

    // ---- Scene references (scene data may set them; Initialize finds what is left unset) ----
    engine::Transform* focus = nullptr;
    PickupParticles* CharacterPickupParticleSystem = nullptr;
    // The model's transform: receives the lane-change lean.
    engine::Transform* characterRoot = nullptr;
    // The runner's contact volume for obstacles; may be absent.
    engine::CapsuleCollider* characterCollider = nullptr;
    engine::CharacterController* characterController = nullptr;
    OnTriggerObject* characterColliderTrigger = nullptr;
    Speed* speedModel = nullptr;

    // ---- Tuning (construction defaults) ----
    // The movement tuning (gravity, jump, lane change, roll, body size), shared with whatever
    // predicts the runner; read from `tuningFile` (a resource path) when the scene names one.
    RunnerTuning tuning;
    std::string tuningFile;
    float characterAngle = 45.0f;              // degrees of lean halfway through a one-lane change
    float ColliderTrackWidth = 17.0f;
    float stumbleCornerTolerance = 15.0f;
    float haloDuration = 3.0f;
    static constexpr float RACE_BOUNCE_DURATION = 0.5f;
    int initialTrackIndex = 1;

    // ---- State ----
    engine::Variable<bool> IsGrounded{false};
    engine::VariableBool squeezeCollider;
    int trackIndex = 1;
    float x = 0.0f; // offset from the left lane marker, not a world coordinate
    float z = 0.0f;
    float verticalSpeed = 0.0f;
    float lastGroundedY = 0.0f;
    float jumpHeight = RunnerTuning{}.jumpHeightNormal;
    bool inAirJump = false;
    bool stopColliding = false;
    bool ishaloing = false;
    bool isInSprint = false;
    float haloTime = 0.0f;
    glm::vec3 characterColliderCenter{0.0f};
    float characterColliderHeight = 0.0f;
    glm::vec3 characterControllerCenter{0.0f};
    float characterControllerHeight = 0.0f;
    float characterRotation = 0.0f;
    float trackIndexPosition = 1.0f;
    int trackIndexTarget = 1;
    int trackMovement = 0;
    int trackMovementNext = 0;
    bool isFalling = false;
    bool isJumping = false;
    bool isRolling = false;

    RunnerGameLink* game = nullptr;
    Track* track = nullptr;
    const Layers* layers = nullptr;

    // ---- Events ----
    engine::Event<OnChangeTrackDirection> OnChangeTrack;
    engine::Event<> OnJump;
    engine::Event<> OnRoll;
    engine::Event<> OnHangtime;
    engine::Event<engine::Transform&> OnLanding;
    engine::Event<StumbleType, StumbleHorizontalHit, StumbleVerticalHit, const std::string&> OnStumble;
    engine::Event<CriticalHitType> OnCriticalHit;
    engine::Event<engine::GameObject*> OnHaloStart;
    engine::Event<> OnHaloEnd;

protected:
    // Lane geometry through the track; a scene without a track uses lanes 20 apart, middle at x = 0.
    float TrackXOf(int lane) const;
    glm::vec3 TrackPosition(float laneX, float alongZ) const;
    int NumberOfTracks() const;
    // The runner's bounds for the impact classification: the trigger capsule, else the controller.
    bool RunnerBounds(glm::vec3& min, glm::vec3& max) const;
    static float OverlapMiddle(const glm::vec3& runnerMin, const glm::vec3& runnerMax, const engine::Bounds& obstacle,
                               int axis);

    // The vertical and roll state as the movement rules take it.
    RunnerState MotionState() const;

private:
    engine::Routine StopHalo();
    void LoadTuning();

    bool _initialized = false;
    bool _tuningLoaded = false;
    engine::EventHandle _isInGameHandle = 0;
    engine::EventHandle _squeezeHandle = 0;
    engine::EventHandle _enterHandle = 0;
    engine::EventHandle _exitHandle = 0;
    engine::EventHandle _stayHandle = 0;
    // What Initialize subscribed to, checked before unsubscribing (either may be freed first).
    engine::WeakRef<RunnerGameLink> _subscribedGame;
    engine::WeakRef<OnTriggerObject> _subscribedRelay;
};

} // namespace lanebound
