// The player's runner: the body with the rules that turn contacts into consequences (zones,
// pickups, passed obstacles, bounces, stumbles, critical hits), the runner's own limits on jump,
// roll and lane change, the stumble window, the race-mode variants, and its positioning duties
// (current track piece, scripted moves, idle look-back, level-speed hand-over).
// It only raises events: the run managers decide what a stumble or a critical hit costs.
#pragma once

#include "player/BasePlayer.h"

#include <memory>
#include <set>
#include <string>

namespace engine {
class ParticleSystem;
}

namespace lanebound {

class CharacterCamera;
class CharacterModel;
class ReviveLink;
class RunnerTrackLink;
class RunningStateLink;
class TrackPiece;

class Character : public BasePlayer {
public:
    enum class ObstacleType { JumpHighBarrier = 0, JumpTrain = 1, RollBarrier = 2, JumpBarrier = 3, None = 4 };

    // Forward travel between two downward looks for a train under a jump.
    static constexpr float trainJumpSampleLength = 10.0f;
    // A revived or rescued runner is put this high over its lane.
    static constexpr float REVIVE_HEIGHT = 15.0f;
    // The stretch of a lane looked at for a safe lane: its half width and how far behind it starts.
    static constexpr float SAFE_LANE_HALF_WIDTH = 6.0f;
    static constexpr float SAFE_LANE_BEHIND = 2.0f;

    // The scene's runner, found on first use and cached.
    static Character* Instance();
    // The obstacle trigger tag's kind: "JumpHighBarrier", "JumpTrain", "RollBarrier", "JumpBarrier", else None.
    static ObstacleType ObstacleTypeByTag(const std::string& tag);
    // The critical-hit kind of a solid obstacle's (or water's) tag.
    static CriticalHitType CriticalHitTypeByTag(const std::string& tag);

    Character();
    ~Character() override;

    // Also installs the track's view of the runner and listens to the revive.
    void Initialize() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Restart() override;
    // Every frame while in game: the idle look-back and the race's level-speed hand-over.
    void Update() override;

    // Lane changes report the time spent in one lane to the missions first.
    void ChangeTrack(int movement, float duration) override;
    // Inside a one-way passage no lane change happens (a side stumble when the target lane differs).
    engine::Routine ChangeTrackCoroutine(int move, float duration) override;
    // Not under an underpass or on stairs, and no in-air grace during a landing from height.
    void Jump() override;
    void Roll() override;
    bool isStairing() const override;
    void NotifyOnLanding() override;

    bool IsAboveGround() const;
    bool IsRunningOnGround() const;
    bool IsInsideSubway() const { return isInsideSubway; }
    bool IsInsideUnderpass() const { return isInsideUnderpass; }
    bool IsStumbling() const { return isStumbling; }
    void SetIsStumbling(bool value) { isStumbling = value; }

    // Raises OnStumble and opens a stumble window (nothing in race, flypack or spring-jump mode).
    void HandleStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                       const std::string& colliderName) override;
    void StartStumble();
    // Cancels the stumble (run managers and power-ups).
    void StopStumble();
    void HandleEndStumble();
    // Raises OnCriticalHit with the kind of the last obstacle hit.
    void NotifyCriticalHit();
    void HitByTrainSequence();
    void FallIntoWater();
    // The helmet lifts the runner out of the water: a 60-unit jump.
    void OnJumpFromWater();
    void ForceLeaveSubway();
    void ResetOneway();

    // Race effects.
    void HandleSpeedupStart();
    void HandleSpeedupEnd();
    void HandleSprintStart();
    void HandleSprintEnd();
    // Race hit: a halo, the race speed ramp from its start, and the obstacle knocked away.
    void HandleOnHalo(engine::Collider* collider) override;

    void OnCharacterColliderEnter(engine::Collider& collider) override;
    void OnCharacterColliderExit(engine::Collider& collider) override;
    // A contact met while untouchable counts once the runner can be touched again, if it still lasts.
    void OnCharacterColliderStay(engine::Collider& collider) override;

    // ---- Positioning ----
    // Finds the track piece under the runner (after the forward step).
    void CalcOnTrackPiece();
    void ChangeOnTrackPiece(TrackPiece* piece);
    TrackPiece* GetOnTrackPiece() const { return OnTrackPiece; }
    // Tutorial: back to the last check point in the start lane over zoomTime seconds.
    void SetBackToCheckPoint(float zoomTime);
    // The scripted move of x and z (an ease in and out), with contacts off and no character state.
    engine::Routine MoveCharacterToPosition(float newX, float newZ, float time);
    engine::Routine MoveCharacterToPosition() { return MoveCharacterToPosition(x, z, 0.5f); }
    // The revive spot: the current piece's last check point lane, 15 units up, one forward step.
    void MoveCharacterToRevivePosition();
    // The revive spot's lane when no standing obstacle blocks it within `ahead` units, else the
    // nearest lane that is clear (the check point's lane, or the runner's own without one).
    void MoveCharacterToSafeLane(float ahead);
    // No standing obstacle (one that clearing the track leaves) in the lane within `ahead` units.
    bool LaneClearAhead(int lane, float ahead);
    // x snapped to the target lane; returns that world position.
    glm::vec3 SetCharacterToEndX();
    // A revive ends the stumble and holds the look-back for backRunSameLaneTime.
    void HandleRevive();
    // The fall after a fatal hit: gravity only, no forward motion.
    void MoveWithGravity();
    void HandleBackRun();
    void NotifyOnTutorialMoveBackToCheckPoint(float duration);
    void NotifyOnTutorialStartFromCheckPoint();

    // ---- Scene references ----
    OnTriggerObject* coinMagnetCollider = nullptr;
    OnTriggerObject* coinMagnetLongCollider = nullptr;
    engine::ParticleSystem* helmetCrashParticleSystem = nullptr;
    engine::GameObject* blobShadow = nullptr;
    CharacterCamera* characterCamera = nullptr;
    RunningStateLink* running = nullptr;
    ReviveLink* revive = nullptr;

    // ---- Tuning ----
    float backRunInterval = 15.0f;
    float backRunStartTime = 10.0f;
    float backRunSameLaneTime = 5.0f;
    float stumbleDecayTime = 5.0f;

    // ---- State ----
    float nextTimeCanBackRun = 0.0f;
    float subwayMaxY = 0.0f;
    float underpassMaxY = 0.0f;
    float sameLaneTimeStamp = 0.0f;
    bool isInsideSubway = false;
    bool isInsideUnderpass = false;
    bool isInOneway = false;
    bool isStumbling = false;
    std::string lastHitTag;
    int lastObstacleTriggerTrackIndex = 0;
    ObstacleType lastObstacleTriggerType = ObstacleType::JumpHighBarrier;
    std::set<engine::Collider*> subwayColliders;
    std::set<engine::Collider*> metWhileUntouchable; // entered while stopColliding, not yet left
    std::set<engine::Collider*> underpassColliders;
    std::set<engine::Collider*> onewayColliders;
    int onewayId = -1;
    TrackPiece* OnTrackPiece = nullptr;
    // Jump-over-train detection: armed by a jump from the ground, marked by a train seen below.
    bool trainJumpFromGround = false;
    bool trainJumpSawTrain = false;
    float trainJumpNextSampleZ = 0.0f;

    // ---- Events ----
    engine::Event<> OnHitByTrain;
    engine::Event<> OnFallIntoWater;
    engine::Event<> OnJumpIfHitByTrain;
    engine::Event<> OnJumpOverTrain;
    engine::Event<ObstacleType> OnPassedObstacle;
    engine::Event<> OnRollGuard;
    engine::Event<float> OnTutorialMoveBackToCheckPoint;
    engine::Event<> OnTutorialStartFromCheckPoint;
    engine::Event<> OnSpeedUpStart;
    engine::Event<> OnSpeedUpEnd;
    engine::Event<> OnSprintStart;
    engine::Event<> OnSprintEnd;
    engine::Event<> OnBackRun;
    engine::Event<> OnEndStumble;
    // Race: the finish line was crossed (the race manager ends the race).
    engine::Event<> OnFinishLine;

private:
    void EnterEndless(engine::Collider& collider);
    void EnterRace(engine::Collider& collider);
    // The solid-obstacle rules: bounds walls, side hits, corner hits, frontal hits.
    void HitSolidObstacle(engine::Collider& collider);
    // The pickup the collider (or one of its children) carries, if any.
    static IPickup* PickupOf(engine::Collider& collider);
    // Same height band: both ≥ 70, both in [0, 70), or both below 0.
    static bool SameHeightBand(float a, float b);
    bool InRace() const;
    bool InFlypack() const;
    bool InSpringJump() const;
    bool HelmetActive() const;
    bool OnTutorialTrack() const;
    engine::Routine StumbleDecay();
    // Samples the ground under a jump for a train; raises OnJumpOverTrain on the landing after one.
    void SampleTrainJump();
    void LandTrainJump();
    // In the lane at once, REVIVE_HEIGHT up, no lane change running, one forward step.
    void PlaceInLane(int lane);
    bool _passedTrainThisJump = false;
    std::unique_ptr<RunnerTrackLink> _trackLink;
    engine::WeakRef<ReviveLink> _subscribedRevive;
    engine::WeakRef<Speed> _subscribedSpeed;
    engine::EventHandle _reviveHandle = 0;
    engine::EventHandle _speedChangedHandle = 0;
};

} // namespace lanebound
