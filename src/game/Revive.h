// The revive: clears the obstacles ahead, places the runner, hands the run back to the endless
// manager and gives the runner its revive jump. Manual revives (keys, video) run as this
// component's routines; the automatic revive is stepped by the dying sequence.
#pragma once

#include "player/ReviveLink.h"

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace lanebound {

class Character;
class Track;

class Revive : public ReviveLink {
public:
    static constexpr float DEFAULT_PARTICLE_WAIT = 0.144f;
    // A manual revive starts with a jump this high.
    static constexpr float REVIVE_JUMP_HEIGHT = 15.0f;

    // The scene's revive, found on first use and cached.
    static Revive* Instance();

    void Awake() override;

    // The revive sequence (its first step runs when it is started or first stepped).
    engine::Routine ReviveNow(bool autoRevive);
    // The automatic revive, for the dying sequence to step.
    engine::Routine AutoRevive() { return ReviveNow(true); }
    // Starts a manual revive as a routine of this component.
    void SendRevive();
    // Starts the endless manager's skip (game over) as a routine of this component.
    void SendSkipRevive();
    // True when a dead endless run may still be revived (its offer not declined or lapsed).
    bool CanRevive() const;

    float WaitForParticlesDelay = DEFAULT_PARTICLE_WAIT; // s
    float RemoveObstaclesDistance = 250.0f;               // track units at normalised speed 1
    engine::ParticleSystem* reviveParticle = nullptr;
    lanebound::Character* character = nullptr;
    Track* track = nullptr;
    float timeLeft = 0.0f;

    // The run manager has resumed the run.
    engine::Event<> OnSwitchToRunning;
};

} // namespace lanebound
