// The narrow views the track needs of the runner, the game controller, the run statistics, the
// power-ups and the profile. The owners of those systems implement them; where none is installed
// (a bare track, tests) the defaults below answer with neutral values so the track runs on its own.
#pragma once

#include "profile/PropType.h"
#include "track/runner/RunnerStep.h"

#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace lanebound {

class Tunnel;

// What the track reads of the player's runner (and writes through the running state).
class TrackRunnerLink {
public:
    virtual ~TrackRunnerLink() = default;
    virtual bool Exists() const { return false; }
    virtual glm::vec3 Position() const { return glm::vec3(0.0f); }
    float Z() const { return Position().z; }
    // Lane 0/1/2 the runner is in.
    virtual int Lane() const { return 1; }
    // World height above 20 (a jump, a roof, a flight).
    virtual bool IsAboveGround() const { return Position().y > 20.0f; }
    // Forward length of a jump of the normal height at the given forward speed.
    virtual float JumpLength(float speed) const {
        const RunnerTuning tuning;
        return RunnerStep::JumpLength(tuning, speed, tuning.jumpHeightNormal);
    }
    virtual float JumpHeightNormal() const { return RunnerTuning{}.jumpHeightNormal; }
    // The runner is in its scripted no-collision phase.
    virtual bool StopColliding() const { return false; }
    // The running state's tunnel and stair calls.
    virtual void StartTunnel(float /*length*/) {}
    virtual void EndTunnel() {}
    virtual void StartUpstair(float /*length*/, Tunnel& /*zone*/) {}
    virtual void EndUpstair() {}
    virtual void StartDownstair(float /*length*/, Tunnel& /*zone*/) {}
    virtual void EndDownstair() {}
    // The track forgets its pieces on restart; the runner's current piece goes with them.
    virtual void ClearOnTrackPiece() {}

    // Raised by the runner's owner whenever the runner's speed changes (new speed, units/s).
    engine::Event<float> OnSpeedChanged;
};

// What the track reads of the game controller and writes into the run statistics.
class TrackGameLink {
public:
    enum class Counter {
        coinsInAir, coinsWithFlypack, coinsWithSpringJump, coinsCollectedOnLeftTrack,
        coinsCollectedOnCenterTrack, coinsCollectedOnRightTrack, energy, chestPickups,
        coinMagnetsPickups, doubleCoinsPickups, doubleMultiplierPickups, flypackPickups, gemsPickup,
        springJumperPickups
    };

    virtual ~TrackGameLink() = default;
    virtual bool IsInGame() const { return false; }
    virtual bool IsRaceRun() const { return false; }
    virtual bool IsInFlypackMode() const { return false; }
    virtual bool IsSpringJumpActive() const { return false; }
    virtual bool IsFlypackActive() const { return false; }
    // Units per second the runner moves now; 0 when standing.
    virtual float CurrentSpeed() const { return 0.0f; }
    virtual float LevelSpeed() const { return 110.0f; }
    virtual float MinimumNormalSpeed() const { return 110.0f; }
    virtual float DistancePerMeter() const { return 8.0f; }
    virtual void StartFlypack() {}
    virtual void StartSpringJump(bool /*willShowPickup*/) {}
    // The flypack places the coins of one flight piece laid at z.
    virtual void PlaceFlightCoins(float /*pieceZ*/) {}
    virtual float FlypackChangeTrackLength() const { return 60.0f; }
    // Starts the timed power-up on the runner's power-up set.
    virtual void AddPowerup(PropType /*type*/) {}
    virtual void AddCoins(int /*amount*/) {}
    virtual void Count(Counter /*counter*/, int /*amount*/) {}
    virtual void AddScoreForPickup(PropType /*type*/) {}
    virtual void QueueTextMessage(const std::string& /*text*/) {}
    // The run stands still until the player's next swipe or tap (the tutorial's hint waits).
    virtual void HoldForPlayer() {}
    virtual void SetHelmetAllowed(bool /*allowed*/) {}
    // The coin magnet runs in its helmet-bound form.
    virtual bool MagnetWithHelmet() const { return false; }
    // Upgrade data of a power-up kind: its spawn weight and minimum metres between two pickups.
    virtual int SpawnProbability(PropType /*type*/) const { return 1; }
    virtual int MinMeters(PropType /*type*/) const { return 0; }
    virtual void PlaySound(const std::string& /*sound*/, float /*pitch*/) {}
    // The clip of the named sound description, for a track object's own player; none when silent.
    virtual std::shared_ptr<const engine::AudioClip> SoundClip(const std::string& /*sound*/) { return nullptr; }
    // Scales the sky gradient and fog silhouette (1 = full daylight, 0.5 = inside a stair well).
    virtual void SetSkyBrightness(float /*brightness*/) {}
    // Raised by the game controller when the game is paused or resumed.
    engine::Event<bool> OnPauseChange;
};

// What the track reads and writes of the player's profile.
class TrackProfileLink {
public:
    virtual ~TrackProfileLink() = default;
    virtual bool DoubleCoins() const { return false; }
    virtual bool TutorialCompleted() const { return true; }
    virtual void SetTutorialCompleted() {}
    virtual void AddKeys(int /*amount*/) {}
    virtual void AddSilverChest() {}
    virtual int SilverChestCount() const { return 0; }
    virtual int SilverChestContainerCount() const { return 1; }
};

// The links in force; each falls back to the neutral default when its owner has set none.
class TrackLinks {
public:
    static TrackRunnerLink& Runner();
    static TrackGameLink& Game();
    static TrackProfileLink& Profile();
    // Not owned; pass nullptr to go back to the default.
    static void SetRunner(TrackRunnerLink* link);
    static void SetGame(TrackGameLink* link);
    static void SetProfile(TrackProfileLink* link);
};

} // namespace lanebound
