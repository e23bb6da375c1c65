// The profile's payload inside a save slot: format number, the key entries (key name → value
// text), the consumable stock by power-up kind and the attribute tokens by attribute.
#pragma once

#include "profile/AttributeType.h"

#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lanebound {

class ProfilePayload {
public:
    static constexpr std::int32_t FORMAT_NUMBER = 1;

    struct Malformed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Every key entry read; names that are not profile keys are kept here and simply never
    // looked up. A repeated name keeps its last value.
    std::map<std::string, std::string, std::less<>> keys;
    // In file order; names were matched ignoring letter case.
    std::vector<std::pair<PropType, int>> upgradeAmounts;
    std::vector<std::pair<AttributeType, int>> attributeTokens;

    // The payload bytes: format number 1, then the three blocks.
    static std::vector<std::uint8_t> Encode(const std::vector<std::pair<std::string, std::string>>& keyEntries,
                                            const std::map<PropType, int>& upgradeAmounts,
                                            const std::map<AttributeType, int>& attributeTokens);
    // Throws ByteReader::Truncated for data that ends early and Malformed for a numeric-block
    // name that is not a member; the format number is read and ignored.
    static ProfilePayload Decode(std::span<const std::uint8_t> bytes);
};

} // namespace lanebound
