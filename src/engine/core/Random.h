// The game's one uniform random source. Two draw forms: a float in [a, b] that may return either
// end, and an int in [a, b) that never returns b. Seedable, and the same on every machine.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);

    // Uniform float in [a, b]; both ends can come up. Arguments in either order.
    float Range(float a, float b);
    // Uniform int in [a, b); returns a when b <= a.
    int Range(int a, int b);
    // Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    std::uint64_t NextBits();

    // The shared source the game draws from; the application seeds it.
    static Random& Shared();

private:
    std::uint64_t _state[4] = {};
};

} // namespace engine
