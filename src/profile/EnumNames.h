// Member names of the enumerations whose names are written into the save file and the data files,
// so a stored "titan" or "coinmagnet" maps to its member and back. Every such enumeration runs
// 0..N-1 without gaps; its names are listed once, here.
#pragma once

#include "profile/AttributeType.h"
#include "profile/Characters.h"
#include "profile/HelmAbility.h"
#include "profile/Helmets.h"
#include "profile/PropType.h"

#include <array>
#include <cctype>
#include <optional>
#include <string_view>

namespace lanebound {

template <typename E>
struct EnumNameTable;

template <>
struct EnumNameTable<Characters::CharacterType> {
    static constexpr std::array<std::string_view, 10> names{"ace", "bolt", "cleo", "dax", "echo",
                                                            "fizz", "grit", "hex", "iggy", "none"};
};
template <>
struct EnumNameTable<Helmets::HelmType> {
    static constexpr std::array<std::string_view, 7> names{"notset", "normal", "titan", "frost",
                                                           "sunset", "rebound", "legion"};
};
template <>
struct EnumNameTable<PropType> {
    static constexpr std::array<std::string_view, 13> names{
        "flypack", "coinmagnet", "doubleMultiplier", "doubleCoins", "scorebooster", "headsprint", "helmet",
        "sliverChest", "gem", "letters", "_notset", "copperChest", "goldChest"};
};
template <>
struct EnumNameTable<AttributeType> {
    static constexpr std::array<std::string_view, 5> names{"CM", "DM", "DC", "FP", "NOTSET"};
};
template <>
struct EnumNameTable<HelmAbility> {
    static constexpr std::array<std::string_view, 10> names{"None", "Magent", "Jumper", "Lowrider", "HighSpeed",
                                                            "Speed", "DoubleJump", "Glider", "Teleport", "Vanity"};
};

// The member name; "" for a value outside the enumeration.
template <typename E>
std::string_view EnumName(E value) {
    const auto& names = EnumNameTable<E>::names;
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::string_view{};
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// The member named `text` (exact letter case unless ignoreCase); none for any other text,
// numbers included: stored names are names.
template <typename E>
std::optional<E> ParseEnum(std::string_view text, bool ignoreCase = false) {
    const auto& names = EnumNameTable<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (ignoreCase ? EqualsIgnoreCase(names[i], text) : names[i] == text) return static_cast<E>(i);
    }
    return std::nullopt;
}

// Number of members.
template <typename E>
constexpr std::size_t EnumCount() {
    return EnumNameTable<E>::names.size();
}

} // namespace lanebound
