// JSON form and price look-up of a power-up record.
#include "profile/Upgrade.h"

#include "profile/CatalogueJson.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace lanebound {

// The ladder's length bounds the tier, not numberOfTiers: with prices {100, 200}, tier 1 costs 200
// and tier 2 gives -1. Callers must check for -1 before using the result as a price.
int Upgrade::getPrice(int tier) const {
    if (pricesLadder.empty()) {
        engine::Log::Warning("Prices is not initialized");
        return -1;
    }
    if (tier < 0 || tier >= static_cast<int>(pricesLadder.size())) {
        engine::Log::Warning(name + ": no price for tier " + std::to_string(tier));
        return -1;
    }
    return pricesLadder[static_cast<std::size_t>(tier)];
}

float Upgrade::Duration(int tier) const {
    if (tier < 0 || tier >= static_cast<int>(durations.size())) return 0.0f;
    return durations[static_cast<std::size_t>(tier)];
}

// Fields are assigned one by one, so if a read throws, those before it are already overwritten.
// Parse into a fresh record when the old one must survive, as Upgrades::LoadFromText does.
void Upgrade::Parse(std::string_view json) {
    CatalogueJson::Object record = CatalogueJson::Object::Parse(json);
    record.Read("name", name);
    record.Read("nameTwoLines", nameTwoLines);
    record.Read("description", description);
    record.Read("chestDescription", chestDescription);
    record.Read("numberOfTiers", numberOfTiers);
    record.Read("durations", durations);
    record.Read("speed", speed);
    record.Read("landSpeed", landSpeed);
    record.Read("spawnProbability", spawnProbability);
    record.Read("minMeters", minMeters);
    record.Read("pricesLadder", pricesLadder);
    record.Read("iconName", iconName);
}

// ordered_json keeps the order of insertion, where the plain json type would sort the keys. The
// key names must match those in Parse for a record to survive a round trip.
std::string Upgrade::ToJson() const {
    nlohmann::ordered_json json;
    json["name"] = name;
    json["nameTwoLines"] = nameTwoLines;
    json["description"] = description;
    json["chestDescription"] = chestDescription;
    json["numberOfTiers"] = numberOfTiers;
    json["durations"] = durations;
    json["speed"] = speed;
    json["landSpeed"] = landSpeed;
    json["spawnProbability"] = spawnProbability;
    json["minMeters"] = minMeters;
    json["pricesLadder"] = pricesLadder;
    json["iconName"] = iconName;
    return json.dump();
}

} // namespace lanebound
