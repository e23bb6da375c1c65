// The profile as JSON text for support and black-box tests: a summary of what the player owns
// and has done (the autoplay report's "profile" section), every stored key, and each save slot's
// state.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lanebound {

class GameDataInfo;

class ProfileReport {
public:
    struct SlotState {
        std::string file;   // file name inside the data folder
        std::string state;  // "valid", "corrupt" or "missing"
    };

    // Coins, keys, highest score, runs, score multiplier, tutorial done, current character and
    // helmet, every catalogue character with its unlock and attribute tiers, the helmet order and
    // the unlocked helmets, as a JSON object.
    static std::string Summary(const GameDataInfo& profile);
    // {"summary": Summary, "stored": every key as the save file holds it, "upgrade_amounts",
    // "attribute_tokens"}.
    static std::string Show(const GameDataInfo& profile);
    // Every save slot of the folder, and the bare file when it exists.
    static std::vector<SlotState> CheckSlots(const std::filesystem::path& folder);
};

} // namespace lanebound
