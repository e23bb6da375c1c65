// Kinds of mission, by the numbers the mission data files store; each selects its template.
#pragma once

#include <optional>
#include <string_view>

namespace lanebound {

// The number is the position of a kind in the loaded template list and in the name table, and
// mission records store it, so it must not change. What a mission counts, and whether it has to
// happen in a single run, comes from the template loaded for the kind and not from the member's
// name.
enum class TaskType {
    EarnCoin = 0,
    EarnCoinSingleRun = 1,
    SpendCoin = 2,
    SpendUpgradeToken = 3,
    SpendCharacterToken = 4,
    Score = 5,
    ScoreSingleRun = 6,
    JumpTrain = 7,
    JumpTrainSingleRun = 8,
    Jump = 9,
    JumpSingleRun = 10,
    Roll = 11,
    RollSingleRun = 12,
    RollLeft = 13,
    RollCenter = 14,
    RollRight = 15,
    RollUnderBarriers = 16,
    JumpBarriers = 17,
    Jetpack = 18,
    JetpackSingleRun = 19,
    Letters = 20,
    Magnets = 21,
    MagnetsSingleRun = 22,
    Chestes = 23,
    DailyQuests = 24,
    Fragments = 25,
    DodgeBarriers = 26,
    DodgeBarriersSingleRun = 27,
    Powerups = 28,
    Headstart = 29,
    CoinsWithMagnet = 30,
    TimeDeath = 31,
    BumpBush = 32,
    BumpLightSignal = 33,
    BumpLightSignalSingleRun = 34,
    BumpBarrier = 35,
    BumpBarrierSingleRun = 36,
    Helmet = 37,
    NoCoinsWithoutScore = 38,
    DoubleMultiplierSingleRun = 39,
    TaskSet = 40,
    TaskSetSingleRun = 41,
    GuardJump = 42,
    ActivePowerups = 43,
    LandOnTrainInRow = 44,
    StayInOneLane = 45,
    DailyQuestInRow = 46,
    NoJumpsWithoutScore = 47,
    NoRollsWithoutScore = 48,
    NoPowerUpsWithoutScore = 49,
    OneOfEachPowerup = 50,
    ScoreBooster = 51,
    BeatOwnHighscore = 52,
    PickupKeysSingleRun = 53,
    PickupKeys = 54,
    SpendKeys = 55,
    GetExactlyAmountOfCoins = 56,
    CoinsWithJetpack = 57,
    ScoreWithScorebooster = 58,
    EarnCoinWithoutTouchingGround = 59,
    CollectCoinsLeftLane = 60,
    CollectCoinsCenterLane = 61,
    CollectCoinsRightLane = 62,
    PickUpPowerJumpers = 63,
    PickUpPowerJumpersSingleRun = 64,
    CollectCoinsWithPowerJumper = 65,
    HaveCharacters = 66,
    WinRace = 67,
    CharacterAttributeFull = 68,
    // The highest number, one below TASK_TYPE_COUNT; also the type of the placeholder in a slot
    // without a mission.
    None = 69,
};

// The member name ("" outside the enumeration) and the member of a name (case-sensitive).
std::string_view TaskTypeName(TaskType type);
// nullopt makes the template loader refuse the whole file.
std::optional<TaskType> ParseTaskType(std::string_view name);

// Number of members, None included.
inline constexpr int TASK_TYPE_COUNT = 70;

} // namespace lanebound
