// Loading of the chest tables and the weighted prize draw.
#include "profile/Chest.h"

#include "profile/CatalogueJson.h"
#include "profile/GameDataInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"

#include <cmath>

namespace lanebound {

// Indexed by the numeric value of Type, as chestData is: 0 for Copper, 1 for Sliver, 2 for Gold.
std::array<std::vector<Chest::PrizeEntry>, Chest::TYPE_COUNT> Chest::prizeTables;
std::vector<Chest::ChestData> Chest::chestData;

namespace {

Chest::PrizeEntry ParsePrizeEntry(std::string_view text) {
    const CatalogueJson::Object object = CatalogueJson::Object::Parse(text);
    Chest::PrizeEntry line;
    object.Read("weight", line.weight);
    // Written as a negated comparison so that NaN is refused as well; a plain test for below zero
    // would let it through and spoil the sums of the draw.
    if (!(line.weight >= 0.0f)) throw CatalogueJson::Error("\"weight\" must not be negative");
    for (const CatalogueJson::Object& item : object.Objects("entries")) {
        Chest::Entry entry;
        item.ReadEnum("itemType", entry.itemType, CelebrationRewardType::highscore);
        item.Read("min", entry.min);
        item.Read("max", entry.max);
        item.ReadEnum("propType", entry.propType, PropType::goldChest);
        item.ReadEnum("upgradeTokenType", entry.upgradeTokenType, AttributeType::NOTSET);
        // ChestScreenManager draws from max - min + 1 possible amounts, so this keeps that count
        // at 1 or more.
        if (entry.min < 0 || entry.max < entry.min) throw CatalogueJson::Error("\"min\" and \"max\" must make a range from 0 up");
        line.entries.push_back(entry);
    }
    return line;
}

Chest::ChestData ParseChestData(std::string_view text) {
    const CatalogueJson::Object object = CatalogueJson::Object::Parse(text);
    Chest::ChestData data;
    object.ReadEnum("type", data.type, Chest::Type::Gold);
    object.Read("hours", data.hours);
    object.Read("pricePerUnit", data.pricePerUnit);
    object.Read("unit", data.unit);
    // The price calculation divides by unit, so a zero must not get past loading. The negated test
    // on hours also catches NaN.
    if (!(data.hours >= 0.0f) || data.pricePerUnit < 0 || data.unit < 1) {
        throw CatalogueJson::Error("\"hours\" and \"pricePerUnit\" must not be negative and \"unit\" at least 1");
    }
    return data;
}

} // namespace

int Chest::ChestData::CalcPriceForOpenInmmediately(std::chrono::seconds remaining) const {
    if (remaining.count() <= 0) return 0;
    const float minutes = static_cast<float>(remaining.count()) / 60.0f;
    // Rounds up to whole units, so a started unit costs its full price. With 95 minutes left, a
    // unit of 10 and a price of 2, 9.5 units become 10 and the result is 20; a single remaining
    // second still costs 2.
    return static_cast<int>(std::ceil(minutes / static_cast<float>(unit))) * pricePerUnit;
}

bool Chest::LoadFile() {
    std::optional<std::string> prizes = engine::Resources::LoadText(PRIZE_PATH);
    std::optional<std::string> data = engine::Resources::LoadText(DATA_PATH);
    if (!prizes || prizes->empty()) {
        engine::Log::Error(std::string(PRIZE_PATH) + ": missing or empty");
        return false;
    }
    if (!data || data->empty()) {
        engine::Log::Error(std::string(DATA_PATH) + ": missing or empty");
        return false;
    }
    return LoadFromText(*prizes, *data);
}

bool Chest::LoadFromText(std::string_view prizeText, std::string_view dataText) {
    // Both tables are built in locals and moved into the statics after the last check, so an error
    // in the second text cannot leave new prize lines beside old chest data.
    std::array<std::vector<PrizeEntry>, TYPE_COUNT> tables;
    std::vector<ChestData> rows;
    // Tracks which of the two texts is being read, so that the shared handler names the right
    // file; it switches once the prize tables are done.
    const char* file = PRIZE_PATH;
    try {
        const std::vector<std::string> kinds = CatalogueJson::StringArray(prizeText);
        // The loop below indexes the first three tables directly, so fewer would read past the
        // end. Tables after the third are ignored.
        if (kinds.size() < TYPE_COUNT) throw CatalogueJson::Error("needs one prize table for each of the 3 chest kinds");
        for (std::size_t kind = 0; kind < TYPE_COUNT; ++kind) {
            for (const std::string& line : CatalogueJson::StringArray(kinds[kind])) tables[kind].push_back(ParsePrizeEntry(line));
        }
        file = DATA_PATH;
        for (const std::string& row : CatalogueJson::StringArray(dataText)) rows.push_back(ParseChestData(row));
        if (rows.size() < TYPE_COUNT) throw CatalogueJson::Error("needs rows 0, 1 and 2");
        // Data() uses the kind as the row index, so row 1 must be the Sliver row and so on. Rows
        // after the third are kept but not compared.
        for (std::size_t kind = 0; kind < TYPE_COUNT; ++kind) {
            if (static_cast<std::size_t>(rows[kind].type) != kind) throw CatalogueJson::Error("row " + std::to_string(kind) + " is of another kind");
        }
    } catch (const CatalogueJson::Error& error) {
        engine::Log::Error(std::string(file) + ": " + error.what());
        return false;
    }
    prizeTables = std::move(tables);
    chestData = std::move(rows);
    return true;
}

// Walks the lines until their running weight reaches r times the sum. With weights 50, 30 and 20
// and r = 0.6 the target is 60: the first line reaches 50, the second 80, so the second is drawn.
// The weights need not add up to 100. The result is a copy, independent of later reloads.
std::optional<Chest::PrizeEntry> Chest::RollFromPrizeEntry(Type type, float r) {
    const std::vector<PrizeEntry>& lines = prizeTables[static_cast<std::size_t>(type)];
    if (lines.empty()) return std::nullopt;
    float sum = 0.0f;
    for (const PrizeEntry& line : lines) sum += line.weight;
    float running = 0.0f;
    for (const PrizeEntry& line : lines) {
        running += line.weight;
        if (sum * r <= running) return line;
    }
    // Fallback for an r above 1. The running total repeats the additions of the sum in the same
    // order, so with finite weights and r up to 1 the last line has already matched.
    return lines.back();
}

std::optional<Chest::PrizeEntry> Chest::Roll(Type type) {
    // Counted before the draw, so the count does not depend on whether the table yields a prize.
    RewardForFirstOpen(type);
    std::optional<PrizeEntry> line = RollFromPrizeEntry(type, engine::Random::Shared().Value());
    if (!line || line->entries.empty()) {
        engine::Log::Error("A rewardAmount was empty, how did this happen?");
        return std::nullopt;
    }
    return line;
}

// Runs on each Roll, with no test for an earlier opening, so these counters hold totals and not
// just a first-time mark.
void Chest::RewardForFirstOpen(Type type) {
    GameDataInfo& profile = GameDataInfo::Instance();
    switch (type) {
    case Type::Copper: profile.SetAmountOfCopperChestsOpened(profile.AmountOfCopperChestsOpened() + 1); break;
    case Type::Sliver: profile.SetAmountOfSliverChestsOpened(profile.AmountOfSliverChestsOpened() + 1); break;
    case Type::Gold: profile.SetAmountOfGoldChestsOpened(profile.AmountOfGoldChestsOpened() + 1); break;
    }
}

} // namespace lanebound
