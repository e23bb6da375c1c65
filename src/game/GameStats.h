// The run's statistics: coins, score, distance, moves, pickups and the timed power-ups with their
// remaining time. Reset at every run start, fed by the runner, pickups and power-ups, read by the
// in-run and game-over screens; every deed is reported to the missions.
#pragma once

#include "missions/TaskTarget.h"
#include "powerups/ActiveProp.h"
#include "profile/PropType.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace lanebound {

class GameStats : public engine::Component {
public:
    // Points per pickup, times the score multiplier.
    static constexpr int PICKUP_SCORE = 30;
    // How long a burst helmet cools down beyond the particle wait.
    static constexpr float HELMET_COOL_DOWN = 5.0f;

    GameStats();

    // The scene's statistics; made on a long-lived object "GameStats" on first use.
    static GameStats* Instance();

    // Start of a run: clears the per-run counters (see the .cpp for which ones persist).
    void Reset();
    // Score and the last scored step back to 0.
    void ResetScore();
    // Scores the meters run since the last call (the in-run display calls it once per frame).
    void CalculateScore();
    // The pickup bonus: 30 x multiplier for a power-up, a letter or a silver chest.
    void AddScoreForPickup(PropType type);
    // A timed power-up starts: replaces any entry of its kind, scores the pickup. The entry stays
    // shared with the caller, which reads and writes its time left.
    std::shared_ptr<ActiveProp> RegisterPowerup(PropType type);
    // Counts the power-up timers down by deltaTime seconds; called once per frame by Game.
    virtual void UpdatePowerupTimes(float deltaTime);
    // Drops every power-up timer.
    virtual void ClearPowerups();
    // The helmet's time runs out now; its cool-down starts at the next update.
    void RemoveHoverHelmPowerup();
    const std::vector<std::shared_ptr<ActiveProp>>& GetActivePowerups() const { return _listOfActivePowerups; }

    // clamp(current mission set + 1, 1, 30).
    static int RawMultiplier();
    // (raw + 5 with this run's score booster) x 2 while double score runs.
    static int ScoreMultiplier();
    // Coins banked at game over are worth coins x raw multiplier x 2 points (at most the integer's limit).
    static int CoinToScoreConversion(int coins);
    // The run's score with its coins converted, as banked at game over.
    int FinalScore() const;

    // Masked values: the plain numbers never stand in memory.
    int score() const;
    void SetScore(int value);
    int coins() const;
    void SetCoins(int value);

    // Counters; each setter reports its mission targets when the value is not 0.
    int jumps() const { return _jumps; }
    void SetJumps(int value);
    int rolls() const { return _rolls; }
    void SetRolls(int value);
    int rollsLeftTrack() const { return _rollsLeftTrack; }
    void SetRollsLeftTrack(int value) { SetCounter(_rollsLeftTrack, value, {TaskTarget::RollLeft}); }
    int rollsCenterTrack() const { return _rollsCenterTrack; }
    void SetRollsCenterTrack(int value) { SetCounter(_rollsCenterTrack, value, {TaskTarget::RollCenter}); }
    int rollsRightTrack() const { return _rollsRightTrack; }
    void SetRollsRightTrack(int value) { SetCounter(_rollsRightTrack, value, {TaskTarget::RollRight}); }
    int jumpsOverTrains() const { return _jumpsOverTrains; }
    void SetJumpsOverTrains(int value) { SetCounter(_jumpsOverTrains, value, {TaskTarget::JumpTrain}); }
    int jumpBarrier() const { return _jumpBarrier; }
    void SetJumpBarrier(int value) {
        SetCounter(_jumpBarrier, value, {TaskTarget::JumpBarriers, TaskTarget::DodgeBarriers});
    }
    int dodgeBarrier() const { return _dodgeBarrier; }
    void SetDodgeBarrier(int value) {
        SetCounter(_dodgeBarrier, value, {TaskTarget::RollUnderBarriers, TaskTarget::DodgeBarriers});
    }
    int pickedUpPowerups() const { return _pickedUpPowerups; }
    void SetPickedUpPowerups(int value);
    int flypackPickups() const { return _flypackPickups; }
    void SetFlypackPickups(int value) { SetPickup(_flypackPickups, value, TaskTarget::Jetpack, PropType::flypack); }
    int coinMagnetsPickups() const { return _coinMagnetsPickups; }
    void SetCoinMagnetsPickups(int value) {
        SetPickup(_coinMagnetsPickups, value, TaskTarget::Magnets, PropType::coinmagnet);
    }
    int doubleMultiplierPickups() const { return _doubleMultiplierPickups; }
    void SetDoubleMultiplierPickups(int value) {
        SetPickup(_doubleMultiplierPickups, value, TaskTarget::DoubleMultiplier, PropType::doubleMultiplier);
    }
    int doubleCoinsPickups() const { return _doubleCoinsPickups; }
    void SetDoubleCoinsPickups(int value) {
        SetPickup(_doubleCoinsPickups, value, TaskTarget::DoubleCoins, PropType::doubleCoins);
    }
    int springJumperPickups() const { return _springJumperPickups; }
    void SetSpringJumperPickups(int value) {
        SetCounter(_springJumperPickups, value,
                   {TaskTarget::PickUpSpringJumpers, TaskTarget::PickUpSpringJumpersSingleRun});
    }
    int letterPickups() const { return _letterPickups; }
    void SetLetterPickups(int value) { SetCounter(_letterPickups, value, {TaskTarget::Letters}); }
    int chestPickups() const { return _chestPickups; }
    // Of the four power-up kinds the one-of-each mission asks for, how many this run has not picked up.
    int PowerupKindsNotPickedUp() const;
    void SetChestPickups(int value) { SetCounter(_chestPickups, value, {TaskTarget::Chestes}); }
    int gemsPickup() const { return _gemsPickup; }
    void SetGemsPickup(int value) { SetCounter(_gemsPickup, value, {TaskTarget::PickupKeys}); }
    int coinsCoinMagnet() const { return _coinsCoinMagnet; }
    void SetCoinsCoinMagnet(int value) { SetCounter(_coinsCoinMagnet, value, {TaskTarget::CoinsWithMagnet}); }
    int coinsWithFlypack() const { return _allCoinsInFlypack; }
    void SetCoinsWithFlypack(int value) { SetCounter(_allCoinsInFlypack, value, {TaskTarget::CoinsWithJetpack}); }
    int coinsWithSpringJump() const { return _coinsWithSpringJump; }
    void SetCoinsWithSpringJump(int value) {
        SetCounter(_coinsWithSpringJump, value, {TaskTarget::CollectCoinsWithPowerJumper});
    }
    int coinsInAir() const { return _coinsInAir; }
    void SetCoinsInAir(int value) {
        SetCounter(_coinsInAir, value, {TaskTarget::EarnCoinWithoutTouchingGround});
    }
    int coinsCollectedOnLeftTrack() const { return _coinCollectedOnLeftTrack; }
    void SetCoinsCollectedOnLeftTrack(int value) {
        SetCounter(_coinCollectedOnLeftTrack, value, {TaskTarget::CollectCoinsLeftLane});
    }
    int coinsCollectedOnCenterTrack() const { return _coinsCollectedOnCenterTrack; }
    void SetCoinsCollectedOnCenterTrack(int value) {
        SetCounter(_coinsCollectedOnCenterTrack, value, {TaskTarget::CollectCoinsCenterLane});
    }
    int coinsCollectedOnRightTrack() const { return _coinsCollectedOnRightTrack; }
    void SetCoinsCollectedOnRightTrack(int value) {
        SetCounter(_coinsCollectedOnRightTrack, value, {TaskTarget::CollectCoinsRightLane});
    }
    bool scoreBoosterActivated() const { return _scoreBoosterActivated; }
    // Also tells the profile's listeners that the score multiplier changed.
    void SetScoreBoosterActivated(bool value);
    bool PAUSEPOWERUPS() const { return pausePowerups; }
    void SetPAUSEPOWERUPS(bool value) { pausePowerups = value; }

    float duration = 0.0f;
    // The run is played with the slower game speed (from the settings at its start): the
    // game-over screen says so and the run stays off the weekly top list.
    bool slowSpeed = false;
    float meters = 0.0f;
    float metersRunLeftTrack = 0.0f;
    float metersRunCenterTrack = 0.0f;
    float metersRunRightTrack = 0.0f;
    float metersFly = 0.0f;
    float metersRunGround = 0.0f;
    float metersRunTrain = 0.0f;
    float metersRunStation = 0.0f;
    int trackChanges = 0;
    bool pausePowerups = false;
    // The profile's best score as it stood when this run was banked (before the run could beat it).
    int highestScoreBefore = 0;
    std::vector<std::pair<int, int>> coinsSummerized;

    engine::Event<int> OnCoinsChanged;
    engine::Event<int> OnCoinsIncreased;
    engine::Event<> OnScoreChanged;
    engine::Event<> OnJumpsChanged;
    engine::Event<> OnRollsChanged;
    // Cool-down progress of a burst helmet, from 1 down to 0.
    engine::Event<float> OnHelmetInCooling;

protected:
    // Seconds a newly picked-up power-up lasts; the profile knows the character's tiers.
    virtual float PowerupDuration(PropType type) const;

private:
    void SetCounter(int& field, int value, std::initializer_list<TaskTarget> targets);
    void SetPickup(int& field, int value, TaskTarget target, PropType type);
    // The one-of-each mission: the first pickup of each of the four power-up kinds this run.
    void CheckOneOfEach(PropType type);
    void ReportScore(int amount, bool withPowerUpFree);
    void ReportActivePowerups();
    static bool IsHelmetAlone(const std::vector<std::shared_ptr<ActiveProp>>& list);

    std::uint32_t _score = 0;
    int _coins = 0;
    float _meterScore = 0.0f;
    float _metersLastUsedForScore = 0.0f;
    int _jumps = 0, _jumpsOverTrains = 0, _jumpBarrier = 0, _dodgeBarrier = 0;
    int _rolls = 0, _rollsLeftTrack = 0, _rollsCenterTrack = 0, _rollsRightTrack = 0;
    int _coinsCoinMagnet = 0, _allCoinsInFlypack = 0, _coinsWithSpringJump = 0, _coinsInAir = 0;
    int _coinCollectedOnLeftTrack = 0, _coinsCollectedOnCenterTrack = 0, _coinsCollectedOnRightTrack = 0;
    int _flypackPickups = 0, _coinMagnetsPickups = 0, _doubleMultiplierPickups = 0, _doubleCoinsPickups = 0;
    int _springJumperPickups = 0, _letterPickups = 0, _chestPickups = 0, _gemsPickup = 0, _pickedUpPowerups = 0;
    bool _scoreBoosterActivated = false;
    std::vector<std::shared_ptr<ActiveProp>> _listOfActivePowerups;
    std::map<PropType, bool> _taskEachPowerupPickupStatus;
};

} // namespace lanebound
