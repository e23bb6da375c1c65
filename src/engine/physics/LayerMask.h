// A set of physics layers as a 32-bit mask, for ray casts and overlap queries.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

struct LayerMask {
    std::uint32_t value = 0;

    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    // Every layer but "Ignore Raycast" (2): what a query sees unless told otherwise.
    static constexpr LayerMask DefaultRaycastLayers() { return {~(1u << 2)}; }
    // The mask of one layer; empty for a layer outside 0..31 (such as the -1 of an unknown name).
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    // The mask of the named layers (shared name table); unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (Of(layer).value & value) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {value | other.value}; }
    constexpr LayerMask operator~() const { return {~value}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

} // namespace engine
