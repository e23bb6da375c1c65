/*
 * Moves an opponent along the track by replaying its recorded inputs against the game's run frame.
 * Initialize ties the body to its running state, Restart rewinds the record and begins a fresh
 * sequence, and Update steps that sequence, which calls back into RunStep. The collider and halo
 * handlers change the speed model on contact. nextId is the place in the record and moves only
 * forward until the next Initialize or Restart.
 */
#include "game/RacePlayer.h"

#include "game/Game.h"
#include "game/RaceManager.h"
#include "game/RacePlayerRunning.h"
#include "player/Speed.h"

#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace lanebound {

void RacePlayer::Awake() {
    BasePlayer::Awake();
    SetUpdateOrder(UPDATE_ORDER);
}

void RacePlayer::Initialize() {
    BasePlayer::Initialize();
    nextId = 0;
    _state = gameObject().GetComponent<RacePlayerRunning>();
    if (!_state) _state = &gameObject().AddComponent<RacePlayerRunning>();
    _state->game = Game::Instance();
    _state->characterController = characterController;
    _state->body = this;
    running = _state->Begin();
    if (speedModel) speedModel->tweensCamera = false;
}

void RacePlayer::Restart() {
    BasePlayer::Restart();
    nextId = 0;
    duration = 0.0f;
    finishFrame = finishMs = -1;
    stopColliding = false;
    isInSprint = false;
    const Game* owner = Game::Instance();
    // Update skips the frame of the restart itself: restarted at run frame 0, the body takes its
    // first step at frame 1.
    _activeFromFrame = owner ? owner->RunFrame() + 1 : 0;
    _isActive = true;
    if (_state) running = _state->Begin();
}

bool RacePlayer::InRace() const {
    const Game* owner = Game::Instance();
    return owner && owner->IsInGame.Get() && owner->IsInRaceGame();
}

void RacePlayer::Update() {
    const Game* owner = Game::Instance();
    // InRace is false without a game, so the tests after it may use owner unchecked.
    if (!_isActive || !InRace() || owner->isPaused() || owner->RunFrame() < _activeFromFrame) return;
    running.Step();
}

// The same order as the player's running state: speed, inputs, gravity, forward step, held jump.
void RacePlayer::RunStep() {
    const Game* owner = Game::Instance();
    if (!owner) return;
    const int frame = owner->RunFrame();
    duration += engine::Time::DeltaTime();
    // Set before the inputs, since the lane changes below take their duration from this speed.
    if (speedModel) speedModel->currentSpeed = speedModel->currentLevelSpeed;
    // The roll lasts the runner's roll time, as the player's roll clip does.
    if (IsRolling() && engine::Time::GameTime() >= _rollEndTime) EndRoll();
    if (_record) {
        const std::vector<InputRecord::Input>& inputs = _record->inputs;
        const float speed = speedModel ? speedModel->currentSpeed : 0.0f;
        // Applies all inputs that are due, so skipped frames are caught up: at frame 120 with
        // inputs at 118, 120 and 125, the first two run and nextId rests on the third. The inputs
        // must be in frame order, because a later one holds back those behind it.
        while (nextId < static_cast<int>(inputs.size()) && inputs[static_cast<std::size_t>(nextId)].frame <= frame) {
            switch (inputs[static_cast<std::size_t>(nextId++)].kind) {
            case InputRecord::Kind::Left: ChangeTrack(-1, RunnerStep::LaneChangeDuration(tuning, speed)); break;
            case InputRecord::Kind::Right: ChangeTrack(+1, RunnerStep::LaneChangeDuration(tuning, speed)); break;
            case InputRecord::Kind::Up: Jump(); break;
            case InputRecord::Kind::Down:
                // Only the swipe that starts a roll sets its end; another one during the roll does
                // not prolong it.
                if (!IsRolling()) _rollEndTime = engine::Time::GameTime() + tuning.rollDuration;
                Roll();
                break;
            case InputRecord::Kind::Sprint:
                if (speedModel && !isInSprint) speedModel->ActivateSprintSpeed();
                isInSprint = true;
                break;
            case InputRecord::Kind::DoubleTap: break; // no helmet in a race
            }
        }
    }
    ApplyGravity();
    MoveForward();
    CheckInAirJump();
    const RaceManager* race = RaceManager::Instance();
    // Tested after MoveForward, so z is this frame's; a finishMs below 0 lets only the first
    // crossing count.
    if (finishMs < 0 && race && race->Course() && z >= race->FinishZ()) {
        finishFrame = frame;
        finishMs = static_cast<int>(race->GetFixedDuration() * 1000.0f);
    }
}

void RacePlayer::OnCharacterColliderEnter(engine::Collider& collider) {
    // The sprint test comes last, so a sprinting body still has its ground and hit contacts
    // handled but takes no speed zone.
    if (!InRace() || IgnoredInRace(collider) || GroundOrHitInRace(collider) || !speedModel || isInSprint) return;
    const std::string& name = collider.gameObject().Name();
    if (name == "speedup") speedModel->ActivateHighSpeedInfo(false);
    if (name == "speeddown") speedModel->ActivateLowSpeedInfo();
}

void RacePlayer::OnCharacterColliderExit(engine::Collider& collider) {
    if (!InRace() || !collider.IsTrigger() || !speedModel || isInSprint) return;
    const std::string& name = collider.gameObject().Name();
    if (name == "speedup") speedModel->DeactivateHighSpeedInfo([] {});
    if (name == "speeddown") speedModel->DeactivateLowSpeedInfo();
}

void RacePlayer::HandleOnHalo(engine::Collider* collider) {
    BasePlayer::HandleOnHalo(collider);
    if (speedModel) speedModel->ActivateHalo();
    // A hit ends the sprint, as the player's does.
    if (isInSprint && speedModel) {
        // The callback may run after this body is gone, so it looks at the token before it touches
        // the body.
        std::weak_ptr<const void> alive = LifeToken();
        speedModel->DeactivateSprintSpeed([this, alive] {
            if (!alive.expired()) isInSprint = false;
        });
    }
}

} // namespace lanebound
