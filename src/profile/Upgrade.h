// One power-up record of the catalogue: its durations per upgrade tier, speeds, spawn weight,
// minimum spacing on the track and coin price per tier.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lanebound {

struct Upgrade {
    std::string name;
    // The name broken over two lines; may be empty.
    std::string nameTwoLines;
    std::string description;
    std::string chestDescription;
    int numberOfTiers = 0;
    // Seconds per tier (index = tier).
    std::vector<float> durations;
    float speed = 0.0f;
    float landSpeed = 0.0f;
    // Weight in the power-up selection of the track.
    int spawnProbability = 0;
    // Metres between two pickups of this kind at least.
    int minMeters = 0;
    // Coin price of each tier (index = the current tier).
    std::vector<int> pricesLadder;
    std::string iconName;

    // nameTwoLines when it is not empty, else name.
    const std::string& GetName() const { return nameTwoLines.empty() ? name : nameTwoLines; }
    // pricesLadder[tier]; -1 with the warning "Prices is not initialized" when there is no ladder,
    // and -1 (logged) for a tier past its end.
    int getPrice(int tier) const;
    // The duration of a tier; 0 for a tier outside the list.
    float Duration(int tier) const;
    // Overwrites the fields present in the JSON text; throws CatalogueJson::Error when malformed.
    void Parse(std::string_view json);
    // The record as a JSON text, fields in declaration order.
    std::string ToJson() const;
};

} // namespace lanebound
