/*
 * Expands one 64-bit seed into four state words, steps them once per raw draw and shapes the bits
 * into floats or ints. Results depend on the order of draws, so an added or removed draw shifts
 * the ones after it. Shared() returns its own source unless a Borrow has put another one in the
 * override pointer.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances the local seed on each call, so the words differ and even seed 0 cannot
    // give the all-zero state, which the generator could not leave.
    for (auto& s : _state) s = SplitMix(seed);
}

// xoshiro256**: fast, well distributed and fully specified, so draws match across compilers.
std::uint64_t Random::NextBits() {
    const std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

float Random::Range(float a, float b) {
    // 24 bits over [0, 2^24 - 1] divided by 2^24 - 1 reaches 1.0 exactly, so both ends occur.
    const std::uint32_t bits = static_cast<std::uint32_t>(NextBits() >> 40);
    const float t = static_cast<float>(bits) / 16777215.0f;
    return a + (b - a) * t;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened before subtracting, since b - a can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps the draw unbiased for spans that do not divide 2^64.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits;
    do {
        bits = NextBits();
    } while (bits >= limit);
    // With a = 3 and b = 7 the span is 4, so bits of 10 give 3 + 10 % 4 = 5.
    return static_cast<int>(a + static_cast<std::int64_t>(bits % span));
}

Random& Random::Shared() {
    static Random shared(1);
    Random* borrowed = Override();
    return borrowed ? *borrowed : shared;
}

Random*& Random::Override() {
    static Random* current = nullptr;
    return current;
}

// Remembering the earlier override lets nested borrows unwind in reverse order.
Random::Borrow::Borrow(Random& source) : _previous(Override()) { Override() = &source; }

Random::Borrow::~Borrow() { Override() = _previous; }

} // namespace engine
