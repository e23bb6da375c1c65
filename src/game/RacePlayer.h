// A race opponent: a runner body on the same track as the player that replays a recorded race
// (a ghost). Its running state steps it once a frame: the recorded swipes due by the race's run
// frame, then gravity and the forward step, as the player's running state moves the player; it
// notes the frame and race clock it crosses the finish line at.
#pragma once

#include "game/InputRecord.h"
#include "player/BasePlayer.h"

#include "engine/routines/Routine.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace lanebound {

class RacePlayerRunning;

class RacePlayer : public BasePlayer {
public:
    // After the game controller's update, so the run frame it reads is this frame's, as the
    // player's running state reads it.
    static constexpr int UPDATE_ORDER = 10;

    void Awake() override;
    // The body's set-up, nextId = 0 and the running sequence of its own running state.
    void Initialize() override;
    // The body's restart; active from the next frame, from the start of its record.
    void Restart() override;
    // Steps the running sequence once while active in a race.
    void Update() override;
    // Race contacts: the layer KeepOnHelmet and other runners ignored; a Default trigger while
    // grounded grounds it; a solid obstacle is a race hit (halo); the speed zones as the player's.
    void OnCharacterColliderEnter(engine::Collider& collider) override;
    void OnCharacterColliderExit(engine::Collider& collider) override;
    // The body's halo and its speed model's.
    void HandleOnHalo(engine::Collider* collider) override;

    // One frame of the race for this body (called by its running state).
    void RunStep();
    // Replays the record from the next restart.
    void SetRecord(std::shared_ptr<const InputRecord> record) { _record = std::move(record); }
    const InputRecord* Record() const { return _record.get(); }
    bool IsActive() const { return _isActive; }
    bool HasFinished() const { return finishMs >= 0; }

    int nextId = 0;
    float duration = 0.0f; // s since its race started
    engine::Routine running;
    // Shown on its name tag and in the results.
    std::string displayName;
    // Its colour on the track and on the position bar.
    glm::vec3 colour{1.0f};
    int finishFrame = -1;
    int finishMs = -1;

private:
    bool InRace() const;

    std::shared_ptr<const InputRecord> _record;
    RacePlayerRunning* _state = nullptr;
    bool _isActive = false;
    int _activeFromFrame = 0;
    float _rollEndTime = 0.0f;
};

} // namespace lanebound
