/*
 * Turns a target's number into its name through one constant table in which the position is the
 * number. The table and the enumeration must therefore change together.
 */
#include "missions/TaskTarget.h"

#include <array>

namespace lanebound {

namespace {
// Entry n names the member with number n: entry 5 is "JumpTrain". A name inserted or dropped in
// the middle would shift each later one; the compiler rejects a surplus name but leaves a missing
// last one empty.
constexpr std::array<std::string_view, 59> NAMES{
    "EarnCoin", "SpendCoin", "SpendUpgradeToken", "SpendCharacterToken", "Score", "JumpTrain", "Jump", "Roll",
    "RollLeft", "RollCenter", "RollRight", "RollUnderBarriers", "JumpBarriers", "Jetpack", "DoubleCoins",
    "Letters", "Magnets", "Chestes", "DailyQuests", "Fragments", "DodgeBarriers", "Powerups", "Headstart",
    "CoinsWithMagnet", "TimeDeath", "BumpBush", "BumpLightSignal", "BumpBarrier", "Helmet",
    "NoCoinsWithoutScore", "DoubleMultiplier", "ReachTaskSet", "GuardJump", "ActivePowerups",
    "LandOnTrainInRow", "StayInOneLane", "DailyQuestInRow", "NoJumpsWithoutScore", "NoRollsWithoutScore",
    "NoPowerUpsWithoutScore", "OneOfEachPowerup", "ScoreBooster", "BeatOwnHighscore", "PickupKeys",
    "SpendKeys", "CoinsWithJetpack", "ScoreWithScorebooster", "EarnCoinWithoutTouchingGround",
    "CollectCoinsLeftLane", "CollectCoinsCenterLane", "CollectCoinsRightLane", "GetExactlyAmountOfCoins",
    "PickUpSpringJumpers", "PickUpSpringJumpersSingleRun", "CollectCoinsWithPowerJumper", "HaveCharacters",
    "WinRace", "CharacterAttributeFull", "None",
};
} // namespace

// A negative number becomes a huge index in the cast, so the one comparison catches both ends.
std::string_view TaskTargetName(TaskTarget target) {
    const auto index = static_cast<std::size_t>(target);
    return index < NAMES.size() ? NAMES[index] : std::string_view{};
}

} // namespace lanebound
