// The daily log-in awards, one per day of a streak, read from "Text/dailyLanding".
#pragma once

#include "profile/Chest.h"

#include <optional>
#include <string_view>
#include <vector>

namespace lanebound {

struct DailyLandingAward {
    enum class DailyLandingRewardType { Coins = 0, Chest = 1, Keys = 2 };
    DailyLandingRewardType type = DailyLandingRewardType::Coins;
    int Amount = 1;
    Chest::Type chestType = Chest::Type::Sliver;
};

class DailyLandingAwards {
public:
    static constexpr const char* DATA_PATH = "Text/dailyLanding";

    static std::vector<DailyLandingAward> awards;

    // Reads DATA_PATH; false (logged, list empty) when it is missing, empty or not a non-empty
    // array. A member name that is not a member logs the object's text with "Parse Error." and
    // keeps that field's default.
    static bool LoadFile();
    static bool LoadFromText(std::string_view text);
    // The award of day `dayId` (1-based); none outside the list.
    static const DailyLandingAward* GetDailyLandingAwardByID(int dayId);
};

} // namespace lanebound
