// The three chest kinds and their prize tables, read from "Text/Chest/Chest" (the weighted prize
// lines of each kind) and "Text/Chest/ChestData" (timers and key prices), and the weighted draw.
#pragma once

#include "profile/AttributeType.h"
#include "profile/CelebrationReward.h"
#include "profile/PropType.h"

#include <array>
#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace lanebound {

class Chest {
public:
    enum class Type { Copper = 0, Sliver = 1, Gold = 2 };
    static constexpr int TYPE_COUNT = 3;

    static constexpr const char* PRIZE_PATH = "Text/Chest/Chest";
    static constexpr const char* DATA_PATH = "Text/Chest/ChestData";

    // One item of a prize line.
    struct Entry {
        CelebrationRewardType itemType = CelebrationRewardType::_notset;
        int min = 1;
        int max = 1;
        PropType propType = PropType::_notset;
        AttributeType upgradeTokenType = AttributeType::NOTSET;
    };
    // One prize line: its items, shown left to right, and its relative chance.
    struct PrizeEntry {
        std::vector<Entry> entries;
        float weight = 0.0f;
    };
    // The economy of one kind.
    struct ChestData {
        Type type = Type::Copper;
        // Copper: the wait once the day's free views are used; silver: the unlock time.
        float hours = 0.0f;
        // Keys per time unit (silver) or per unit (gold).
        int pricePerUnit = 0;
        // Silver: minutes of one time unit; gold: the number of units.
        int unit = 1;

        // ceil(remaining minutes ÷ unit) × pricePerUnit; 0 once nothing remains.
        int CalcPriceForOpenInmmediately(std::chrono::seconds remaining) const;
        int GetTotalPrice() const { return pricePerUnit * unit; }
    };

    static std::array<std::vector<PrizeEntry>, TYPE_COUNT> prizeTables;
    static std::vector<ChestData> chestData;

    // Reads both files; false (logged, tables left empty) when either is missing or malformed.
    static bool LoadFile();
    static bool LoadFromText(std::string_view prizeText, std::string_view dataText);
    // True once every kind has its data row.
    static bool HasData() { return chestData.size() >= TYPE_COUNT; }
    static const ChestData& Data(Type type) { return chestData.at(static_cast<std::size_t>(type)); }

    // Counts the opening of the kind and draws a line; none (logged "A rewardAmount was empty, how
    // did this happen?") when the table is empty or the line has no items.
    static std::optional<PrizeEntry> Roll(Type type);
    // The weighted draw alone, with r in [0, 1]: the first line whose running weight reaches
    // r × the sum (the first line when every weight is 0).
    static std::optional<PrizeEntry> RollFromPrizeEntry(Type type, float r);
    // One more opening of that kind in the profile's counters.
    static void RewardForFirstOpen(Type type);
};

} // namespace lanebound
