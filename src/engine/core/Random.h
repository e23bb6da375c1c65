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

    // The shared source the game draws from; the application seeds it. While a Borrow is alive,
    // the borrowed source stands in for it.
    static Random& Shared();

    // For its lifetime, Shared() is `source`: code that draws from the shared source draws from a
    // stream of the caller's own (a race course lays its pieces from its own seed). Nests; must
    // not outlive `source` or span a frame.
    class Borrow {
    public:
        explicit Borrow(Random& source);
        ~Borrow();
        Borrow(const Borrow&) = delete;
        Borrow& operator=(const Borrow&) = delete;

    private:
        Random* _previous;
    };

private:
    static Random*& Override();
    std::uint64_t _state[4] = {};
};

} // namespace engine
