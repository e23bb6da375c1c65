// Deeds the missions count, by the numbers the mission data files store.
#pragma once

#include <string_view>

namespace lanebound {

// The data files store these numbers, so a member has to keep its own. They differ from the
// TaskType numbers of the same names: Score is 4 here and 5 there, so one must not be cast to the
// other.
enum class TaskTarget {
    EarnCoin = 0,
    SpendCoin = 1,
    SpendUpgradeToken = 2,
    SpendCharacterToken = 3,
    Score = 4,
    JumpTrain = 5,
    Jump = 6,
    Roll = 7,
    RollLeft = 8,
    RollCenter = 9,
    RollRight = 10,
    RollUnderBarriers = 11,
    JumpBarriers = 12,
    Jetpack = 13,
    DoubleCoins = 14,
    Letters = 15,
    Magnets = 16,
    Chestes = 17,
    DailyQuests = 18,
    Fragments = 19,
    DodgeBarriers = 20,
    Powerups = 21,
    Headstart = 22,
    CoinsWithMagnet = 23,
    TimeDeath = 24,
    BumpBush = 25,
    BumpLightSignal = 26,
    BumpBarrier = 27,
    Helmet = 28,
    NoCoinsWithoutScore = 29,
    DoubleMultiplier = 30,
    ReachTaskSet = 31,
    GuardJump = 32,
    ActivePowerups = 33,
    LandOnTrainInRow = 34,
    StayInOneLane = 35,
    DailyQuestInRow = 36,
    NoJumpsWithoutScore = 37,
    NoRollsWithoutScore = 38,
    NoPowerUpsWithoutScore = 39,
    OneOfEachPowerup = 40,
    ScoreBooster = 41,
    BeatOwnHighscore = 42,
    PickupKeys = 43,
    SpendKeys = 44,
    CoinsWithJetpack = 45,
    ScoreWithScorebooster = 46,
    // Progress goes back to zero when a height below 1 is reported.
    EarnCoinWithoutTouchingGround = 47,
    CollectCoinsLeftLane = 48,
    CollectCoinsCenterLane = 49,
    CollectCoinsRightLane = 50,
    // Compared with the amount of a single report, not with a running sum.
    GetExactlyAmountOfCoins = 51,
    PickUpSpringJumpers = 52,
    PickUpSpringJumpersSingleRun = 53,
    CollectCoinsWithPowerJumper = 54,
    HaveCharacters = 55,
    WinRace = 56,
    CharacterAttributeFull = 57,
    // Given to mission slots without a set, so that they do not count coins as the empty template
    // does.
    None = 58,
};

// The number of None, 58, plus one.
inline constexpr int TASK_TARGET_COUNT = 59;

// The member name; "" outside the enumeration.
std::string_view TaskTargetName(TaskTarget target);

} // namespace lanebound
