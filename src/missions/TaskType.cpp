/*
 * Converts between a mission kind and its name with one constant table, by position one way and by
 * search the other. The template file is keyed by these names, so a spelling here has to match the
 * data exactly.
 */
#include "missions/TaskType.h"

#include <array>

namespace lanebound {

namespace {
// Entry n names member n, such as 6 for "ScoreSingleRun". The size follows TASK_TYPE_COUNT, so a
// new member needs its number, its name here and a higher count together.
constexpr std::array<std::string_view, TASK_TYPE_COUNT> NAMES{
    "EarnCoin", "EarnCoinSingleRun", "SpendCoin", "SpendUpgradeToken", "SpendCharacterToken", "Score",
    "ScoreSingleRun", "JumpTrain", "JumpTrainSingleRun", "Jump", "JumpSingleRun", "Roll", "RollSingleRun",
    "RollLeft", "RollCenter", "RollRight", "RollUnderBarriers", "JumpBarriers", "Jetpack", "JetpackSingleRun",
    "Letters", "Magnets", "MagnetsSingleRun", "Chestes", "DailyQuests", "Fragments", "DodgeBarriers",
    "DodgeBarriersSingleRun", "Powerups", "Headstart", "CoinsWithMagnet", "TimeDeath", "BumpBush",
    "BumpLightSignal", "BumpLightSignalSingleRun", "BumpBarrier", "BumpBarrierSingleRun", "Helmet",
    "NoCoinsWithoutScore", "DoubleMultiplierSingleRun", "TaskSet", "TaskSetSingleRun", "GuardJump",
    "ActivePowerups", "LandOnTrainInRow", "StayInOneLane", "DailyQuestInRow", "NoJumpsWithoutScore",
    "NoRollsWithoutScore", "NoPowerUpsWithoutScore", "OneOfEachPowerup", "ScoreBooster", "BeatOwnHighscore",
    "PickupKeysSingleRun", "PickupKeys", "SpendKeys", "GetExactlyAmountOfCoins", "CoinsWithJetpack",
    "ScoreWithScorebooster", "EarnCoinWithoutTouchingGround", "CollectCoinsLeftLane",
    "CollectCoinsCenterLane", "CollectCoinsRightLane", "PickUpPowerJumpers", "PickUpPowerJumpersSingleRun",
    "CollectCoinsWithPowerJumper", "HaveCharacters", "WinRace", "CharacterAttributeFull", "None",
};
} // namespace

// The cast to an unsigned type makes a negative number fail the upper bound too.
std::string_view TaskTypeName(TaskType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < NAMES.size() ? NAMES[index] : std::string_view{};
}

// Tries the names in order; "None" is found like the others, while an unknown or empty name gives
// nullopt.
std::optional<TaskType> ParseTaskType(std::string_view name) {
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == name) return static_cast<TaskType>(i);
    }
    return std::nullopt;
}

} // namespace lanebound
