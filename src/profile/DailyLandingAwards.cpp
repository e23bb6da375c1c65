/*
 * Turns a text holding an array of JSON strings into the list of awards that is looked up by day
 * number. Loading parses each string on its own: a bad one is logged but still takes its place in
 * the list, while an unreadable or empty array fails the whole load. The new list replaces the
 * shared one only at the end, so a failed load leaves that list as it was. Lookups before the
 * first successful load find nothing.
 */
#include "profile/DailyLandingAwards.h"

#include "profile/CatalogueJson.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace lanebound {

std::vector<DailyLandingAward> DailyLandingAwards::awards;

namespace {

// The position of a name in the array becomes the enum value, so the names must stand in enum
// order: "Sliver" at index 1 gives Chest::Type::Sliver. A missing member counts as success and
// leaves the default in place.
template <typename E, std::size_t N>
bool ReadName(const nlohmann::json& object, const char* member, const std::array<const char*, N>& names, E& out) {
    auto it = object.find(member);
    if (it == object.end()) return true;
    if (!it->is_string()) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (it->get<std::string>() == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

} // namespace

bool DailyLandingAwards::LoadFile() {
    std::optional<std::string> text = engine::Resources::LoadText(DATA_PATH);
    if (!text || text->empty()) {
        engine::Log::Error(std::string(DATA_PATH) + ": missing or empty");
        return false;
    }
    return LoadFromText(*text);
}

bool DailyLandingAwards::LoadFromText(std::string_view text) {
    std::vector<std::string> items;
    try {
        items = CatalogueJson::StringArray(text);
    } catch (const CatalogueJson::Error& error) {
        engine::Log::Error(std::string(DATA_PATH) + ": " + error.what());
        return false;
    }
    if (items.empty()) {
        engine::Log::Error(std::string(DATA_PATH) + ": the award list is empty");
        return false;
    }
    std::vector<DailyLandingAward> list;
    for (const std::string& item : items) {
        DailyLandingAward award;
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // object and so takes the same branch as a bare number.
        const nlohmann::json object = nlohmann::json::parse(item, nullptr, false);
        if (!object.is_object()) {
            engine::Log::Error(std::string(DATA_PATH) + ": " + item + " Parse Error.");
            // The default award keeps the day's place: if item 3 is broken, item 4 is still the
            // award of day 4.
            list.push_back(award);
            continue;
        }
        bool ok = ReadName(object, "type", std::array<const char*, 3>{"Coins", "Chest", "Keys"}, award.type);
        // The call stands before "&& ok" so that chestType is read even when type has failed.
        ok = ReadName(object, "chestType", std::array<const char*, 3>{"Copper", "Sliver", "Gold"}, award.chestType) && ok;
        auto amount = object.find("Amount");
        if (amount != object.end()) {
            // Compared as long long before narrowing, so 5000000000 is refused and not cut down to
            // some other int.
            if (amount->is_number_integer() && amount->get<long long>() >= 0 && amount->get<long long>() <= 1000000) {
                award.Amount = amount->get<int>();
            } else {
                ok = false;
            }
        }
        if (!ok) engine::Log::Error(item + "Parse Error.");
        list.push_back(award);
    }
    awards = std::move(list);
    return true;
}

const DailyLandingAward* DailyLandingAwards::GetDailyLandingAwardByID(int dayId) {
    if (dayId < 1 || dayId > static_cast<int>(awards.size())) return nullptr;
    return &awards[static_cast<std::size_t>(dayId - 1)];
}

} // namespace lanebound
