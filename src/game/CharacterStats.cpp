/*
 * Counts the runner's actions by listening to its events. Start finds the runner and the
 * statistics and attaches one handler per event; OnDestroy detaches them again. Most handlers
 * raise a counter in GameStats, while the stumble handler reports to TasksManager instead.
 */
#include "game/CharacterStats.h"

#include "game/GameStats.h"
#include "missions/TasksManager.h"
#include "player/Character.h"

namespace lanebound {

void CharacterStats::Start() {
    if (!character) character = Character::Instance();
    if (!stats) stats = GameStats::Instance();
    // With either one missing nothing is subscribed, and _subscribed stays empty, so OnDestroy has
    // nothing to undo.
    if (!character || !stats) return;
    // Remembers the runner actually subscribed to, since the public character pointer can be
    // changed afterwards.
    _subscribed.Reset(character);
    _changeTrack = character->OnChangeTrack.Subscribe([this](BasePlayer::OnChangeTrackDirection) { stats->trackChanges += 1; });
    _jump = character->OnJump.Subscribe([this] { stats->SetJumps(stats->jumps() + 1); });
    _roll = character->OnRoll.Subscribe([this] {
        stats->SetRolls(stats->rolls() + 1);
        // A roll counts once in total and once for its lane: with trackIndex 1, rolls and
        // rollsCenterTrack both go up. An index outside 0 to 2 raises only the total.
        switch (character->trackIndex) {
        case 0: stats->SetRollsLeftTrack(stats->rollsLeftTrack() + 1); break;
        case 1: stats->SetRollsCenterTrack(stats->rollsCenterTrack() + 1); break;
        case 2: stats->SetRollsRightTrack(stats->rollsRightTrack() + 1); break;
        default: break;
        }
    });
    _passed = character->OnPassedObstacle.Subscribe([this](Character::ObstacleType type) {
        switch (type) {
        case Character::ObstacleType::JumpHighBarrier:
        case Character::ObstacleType::JumpBarrier: stats->SetJumpBarrier(stats->jumpBarrier() + 1); break;
        case Character::ObstacleType::JumpTrain: stats->SetJumpsOverTrains(stats->jumpsOverTrains() + 1); break;
        case Character::ObstacleType::RollBarrier: stats->SetDodgeBarrier(stats->dodgeBarrier() + 1); break;
        case Character::ObstacleType::None: break;
        }
    });
    _overTrain = character->OnJumpOverTrain.Subscribe([this] { stats->SetJumpsOverTrains(stats->jumpsOverTrains() + 1); });
    _stumble = character->OnStumble.Subscribe([](BasePlayer::StumbleType, BasePlayer::StumbleHorizontalHit,
                                                 BasePlayer::StumbleVerticalHit, const std::string& name) {
        TasksManager& missions = TasksManager::Instance();
        // The match is on the exact, case-sensitive object name; a stumble on anything else
        // reports nothing.
        if (name == "lightSignal") {
            missions.PlayerDidThis(TaskTarget::BumpLightSignal, 1);
        } else if (name == "bush" || name == "powerbox") {
            missions.PlayerDidThis(TaskTarget::BumpBush, 1);
        } else if (name == "blocker_standard" || name == "blocker_jump" || name == "blocker_roll") {
            missions.PlayerDidThis(TaskTarget::BumpBarrier, 1);
        }
    });
}

void CharacterStats::OnDestroy() {
    // The weak reference yields null once the runner is gone, and its events went with it.
    Character* runner = _subscribed.Get();
    if (!runner) return;
    runner->OnChangeTrack.Unsubscribe(&_changeTrack);
    runner->OnJump.Unsubscribe(&_jump);
    runner->OnRoll.Unsubscribe(&_roll);
    runner->OnPassedObstacle.Unsubscribe(&_passed);
    runner->OnJumpOverTrain.Unsubscribe(&_overTrain);
    runner->OnStumble.Unsubscribe(&_stumble);
}

} // namespace lanebound
