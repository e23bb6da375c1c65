// Run statistics: masked coins and score, counters with their mission reports, scoring per
// displayed meter, the pickup bonus and the power-up timers with the helmet cool-down.
#include "game/GameStats.h"

#include "game/CoinMask.h"
#include "game/Game.h"
#include "game/Revive.h"
#include "missions/TasksManager.h"
#include "platform/FindOrCreateSingleton.h"
#include "powerups/CoinMagnet.h"
#include "powerups/Helmet.h"
#include "profile/GameDataInfo.h"
#include "profile/Saturating.h"
#include "profile/Settings.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace lanebound {

namespace {
// The score is held XOR this word. Its top bit is set, so a word with the top bit clear was
// never written and reads as 0.
constexpr std::uint32_t SCORE_MASK = 0xB6D34E2Au;
constexpr std::uint32_t TOP_BIT = 0x80000000u;

TasksManager& Tasks() { return TasksManager::Instance(); }

bool IsPowerupKind(PropType type) {
    return type == PropType::flypack || type == PropType::coinmagnet || type == PropType::doubleMultiplier ||
           type == PropType::doubleCoins;
}
} // namespace

GameStats::GameStats() {
    _score = SCORE_MASK; // masked 0
    _coins = CoinMask::Masking(0);
    for (PropType type : {PropType::flypack, PropType::coinmagnet, PropType::doubleMultiplier, PropType::doubleCoins}) {
        _taskEachPowerupPickupStatus[type] = false;
    }
}

GameStats* GameStats::Instance() {
    static engine::InstanceCache<GameStats> cache;
    return FindOrCreateSingleton(cache, "GameStats", true);
}

// Coins in the air, by lane and with the spring jump, spring-jumper and key pickups keep their
// values from run to run; everything else starts again.
void GameStats::Reset() {
    duration = 0.0f;
    slowSpeed = Settings::SlowSpeed();
    _meterScore = 0.0f;
    _metersLastUsedForScore = 0.0f;
    _score = SCORE_MASK;
    meters = metersRunLeftTrack = metersRunCenterTrack = metersRunRightTrack = 0.0f;
    metersFly = metersRunGround = metersRunTrain = metersRunStation = 0.0f;
    trackChanges = 0;
    _coinsCoinMagnet = _allCoinsInFlypack = 0;
    _jumps = _jumpsOverTrains = _rolls = _rollsLeftTrack = _rollsCenterTrack = _rollsRightTrack = 0;
    _dodgeBarrier = _jumpBarrier = _letterPickups = _chestPickups = _pickedUpPowerups = 0;
    SetCoins(0);
    SetScoreBoosterActivated(false);
    SetFlypackPickups(0);
    SetDoubleCoinsPickups(0);
    SetCoinMagnetsPickups(0);
    SetDoubleMultiplierPickups(0);
    OnJumpsChanged.Invoke();
    OnRollsChanged.Invoke();
    coinsSummerized.clear();
}

void GameStats::ResetScore() {
    _score = SCORE_MASK;
    _meterScore = 0.0f;
}

int GameStats::score() const {
    if ((_score & TOP_BIT) == 0) return 0;
    return static_cast<int>(_score ^ SCORE_MASK);
}

void GameStats::SetScore(int value) { _score = static_cast<std::uint32_t>(std::max(value, 0)) ^ SCORE_MASK; }

int GameStats::coins() const { return CoinMask::Masking(_coins); }

void GameStats::SetCoins(int value) {
    _coins = CoinMask::Masking(value);
    if (value != 0) {
        Tasks().PlayerDidThis(TaskTarget::EarnCoin, GameDataInfo::Instance().DoubleCoins.Get() ? 2 : 1);
        Tasks().RemoveProgressForThis(TaskTarget::NoCoinsWithoutScore);
    }
    OnCoinsChanged.Invoke(value);
    if (value != 0) OnCoinsIncreased.Invoke(value);
}

void GameStats::SetJumps(int value) {
    SetCounter(_jumps, value, {TaskTarget::Jump});
    if (value != 0) Tasks().RemoveProgressForThis(TaskTarget::NoJumpsWithoutScore);
    OnJumpsChanged.Invoke();
}

void GameStats::SetRolls(int value) {
    SetCounter(_rolls, value, {TaskTarget::Roll});
    if (value != 0) Tasks().RemoveProgressForThis(TaskTarget::NoRollsWithoutScore);
    OnRollsChanged.Invoke();
}

void GameStats::SetPickedUpPowerups(int value) {
    SetCounter(_pickedUpPowerups, value, {TaskTarget::Powerups});
    if (value != 0) Tasks().RemoveProgressForThis(TaskTarget::NoPowerUpsWithoutScore);
}

void GameStats::SetScoreBoosterActivated(bool value) {
    _scoreBoosterActivated = value;
    GameDataInfo::Instance().onScoreMultiplierChanged.Invoke();
}

void GameStats::SetCounter(int& field, int value, std::initializer_list<TaskTarget> targets) {
    field = value;
    if (value == 0) return;
    for (TaskTarget target : targets) Tasks().PlayerDidThis(target, 1);
}

// Writing 0 (a new run) marks the kind as not yet picked up, so the one-of-each mission counts
// pickups of the current run only.
void GameStats::SetPickup(int& field, int value, TaskTarget target, PropType type) {
    SetCounter(field, value, {target});
    if (value == 0) {
        _taskEachPowerupPickupStatus[type] = false;
        return;
    }
    CheckOneOfEach(type);
}

int GameStats::PowerupKindsNotPickedUp() const {
    return static_cast<int>(std::count_if(_taskEachPowerupPickupStatus.begin(), _taskEachPowerupPickupStatus.end(),
                                          [](const auto& kind) { return !kind.second; }));
}

void GameStats::CheckOneOfEach(PropType type) {
    if (!Tasks().IsTaskTargetActive(TaskTarget::OneOfEachPowerup)) return;
    auto it = _taskEachPowerupPickupStatus.find(type);
    if (it == _taskEachPowerupPickupStatus.end() || it->second) return;
    it->second = true;
    Tasks().PlayerDidThis(TaskTarget::OneOfEachPowerup, 1);
}

// The profile owns the formula: clamp(set + 1, 1, 30), + 5 with the booster, x 2 under double score.
int GameStats::RawMultiplier() { return GameDataInfo::Instance().rawMultiplier(); }

int GameStats::ScoreMultiplier() {
    const GameStats* stats = Instance();
    return GameDataInfo::Instance().scoreMultiplier(stats && stats->scoreBoosterActivated());
}

int GameStats::CoinToScoreConversion(int coins) { return SaturatingMultiply(coins, SaturatingMultiply(RawMultiplier(), 2)); }

int GameStats::FinalScore() const { return SaturatingAdd(score(), CoinToScoreConversion(coins())); }

// `meters` only takes whole values, so each displayed meter is worth the multiplier; a frame
// that jumps several meters scores them all at once.
void GameStats::CalculateScore() {
    if (meters <= _metersLastUsedForScore) return;
    const float d = meters - _metersLastUsedForScore;
    _meterScore = d;
    _metersLastUsedForScore = meters;
    const int add = static_cast<int>(d * static_cast<float>(ScoreMultiplier()));
    SetScore(score() + add);
    ReportScore(add, _listOfActivePowerups.empty() || IsHelmetAlone(_listOfActivePowerups));
    if (_scoreBoosterActivated) Tasks().PlayerDidThis(TaskTarget::ScoreWithScorebooster, add);
    OnScoreChanged.Invoke();
}

void GameStats::AddScoreForPickup(PropType type) {
    const bool powerup = IsPowerupKind(type);
    if (!powerup && type != PropType::letters && type != PropType::sliverChest) return;
    const int add = PICKUP_SCORE * ScoreMultiplier();
    SetScore(score() + add);
    ReportScore(add, !powerup);
}

void GameStats::ReportScore(int amount, bool withPowerUpFree) {
    for (TaskTarget target : {TaskTarget::Score, TaskTarget::NoCoinsWithoutScore, TaskTarget::NoRollsWithoutScore,
                              TaskTarget::NoJumpsWithoutScore}) {
        Tasks().PlayerDidThis(target, amount);
    }
    if (withPowerUpFree) Tasks().PlayerDidThis(TaskTarget::NoPowerUpsWithoutScore, amount);
}

bool GameStats::IsHelmetAlone(const std::vector<std::shared_ptr<ActiveProp>>& list) {
    return list.size() == 1 && list.front()->type == PropType::helmet;
}

float GameStats::PowerupDuration(PropType type) const { return GameDataInfo::Instance().GetPowerupDuration(type); }

std::shared_ptr<ActiveProp> GameStats::RegisterPowerup(PropType type) {
    auto entry = std::make_shared<ActiveProp>();
    entry->type = type;
    entry->timeActivated = engine::Time::GameTime();
    entry->timeLeft = type == PropType::headsprint ? 0.0f : PowerupDuration(type);
    // A second pickup of a running kind replaces it, so its time starts again from full.
    std::erase_if(_listOfActivePowerups, [type](const std::shared_ptr<ActiveProp>& p) { return p->type == type; });
    AddScoreForPickup(type);
    _listOfActivePowerups.push_back(entry);
    ReportActivePowerups();
    return entry;
}

void GameStats::ReportActivePowerups() {
    Tasks().RemoveProgressForThis(TaskTarget::ActivePowerups);
    Tasks().PlayerDidThis(TaskTarget::ActivePowerups, static_cast<int>(_listOfActivePowerups.size()));
}

void GameStats::ClearPowerups() {
    _listOfActivePowerups.clear();
    Tasks().RemoveProgressForThis(TaskTarget::ActivePowerups);
}

void GameStats::RemoveHoverHelmPowerup() {
    for (auto& entry : _listOfActivePowerups) {
        if (entry->type == PropType::helmet) entry->timeLeft = 0.0f;
    }
}

// From the last entry to the first, so removals do not disturb the walk.
//   helmet         frozen in the flypack and spring-jump states; after its time, cools down for
//                  the helmet's particle wait + 5 s (OnHelmetInCooling 1 -> 0), then resets it
//   coin magnet    frozen while a riding helmet holds the magnet
//   flypack        stays past its time while flying (the flypack lands itself)
//   anything else  removed when its time runs out
void GameStats::UpdatePowerupTimes(float deltaTime) {
    if (pausePowerups) return;
    const Game* game = Game::Instance();
    const bool flying = game && game->IsInFlypackMode();
    const bool airborneState = flying || (game && game->IsInSpringJumpMode());
    Helmet* helmet = Helmet::Instance();
    const Revive* revive = Revive::Instance();
    const float particleWait = helmet ? helmet->WaitForParticlesDelay
                                      : (revive ? revive->WaitForParticlesDelay : Revive::DEFAULT_PARTICLE_WAIT);
    const float coolDown = particleWait + HELMET_COOL_DOWN;
    const CoinMagnet* magnet = CoinMagnet::Instance();
    const bool magnetHeldByHelmet = helmet && helmet->isActive && magnet && magnet->withHelmet;
    for (std::size_t i = _listOfActivePowerups.size(); i-- > 0;) {
        ActiveProp& entry = *_listOfActivePowerups[i];
        if (entry.type == PropType::helmet && airborneState) continue;
        if (entry.type == PropType::coinmagnet && magnetHeldByHelmet) continue;
        entry.timeLeft -= deltaTime;
        if (entry.timeLeft >= 0.0f) continue;
        if (entry.type == PropType::flypack && flying) continue;
        if (entry.type == PropType::helmet) {
            if (entry.timeLeft > -coolDown) {
                OnHelmetInCooling.Invoke(entry.timeLeft / coolDown + 1.0f);
                continue;
            }
            if (helmet) helmet->ResetState();
        }
        _listOfActivePowerups.erase(_listOfActivePowerups.begin() + static_cast<std::ptrdiff_t>(i));
        ReportActivePowerups();
    }
}

} // namespace lanebound
