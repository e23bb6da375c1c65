// The power-up catalogue, read from "Text/Upgrades" at start-up: a JSON object whose member
// names are power-up kind names (exact case) and whose values are JSON texts of the records.
#pragma once

#include "profile/PropType.h"
#include "profile/Upgrade.h"

#include <map>
#include <string_view>

namespace lanebound {

class Upgrades {
public:
    static constexpr const char* DATA_PATH = "Text/Upgrades";

    static std::map<PropType, Upgrade> upgrades;

    // Reads DATA_PATH through the resources into a new catalogue. False (logged) when the asset is
    // missing, empty, not an object with members, or a member fails; records before it stay.
    static bool LoadFile();
    static bool LoadFromText(std::string_view text, std::string_view source = DATA_PATH);
    // The record of a kind; none when the catalogue has no entry.
    static const Upgrade* Find(PropType type);
};

} // namespace lanebound
