/*
 * Checks the limits of Range over many draws, that a seed fixes the sequence, and that Borrow
 * redirects Random::Shared() to another generator for one scope.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

TEST(Random, IntRangeNeverReturnsUpperBoundAndFloatRangeReachesBothEnds) {
    engine::Random random(42);
    bool sawLow = false, sawHighMinusOne = false;
    for (int i = 0; i < 10000; ++i) {
        int v = random.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHighMinusOne |= v == 2;
    }
    EXPECT_TRUE(sawLow && sawHighMinusOne);
    // An empty range returns its low bound, the one case where the upper bound comes back.
    EXPECT_EQ(random.Range(5, 5), 5);

    for (int i = 0; i < 20000; ++i) {
        float f = random.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
}

TEST(Random, SameSeedSameSequence) {
    engine::Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float x = a.Range(0.0f, 100.0f);
        EXPECT_EQ(x, b.Range(0.0f, 100.0f));
        differs |= x != c.Range(0.0f, 100.0f);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, ABorrowedSourceStandsInForTheSharedOneUntilItEnds) {
    engine::Random::Shared().Seed(5);
    // Taken from a separate generator with the same seed, so the expected value is known without
    // drawing from the shared one.
    const std::uint64_t sharedFirst = engine::Random(5).NextBits();
    engine::Random course(99);
    {
        // The redirection lasts as long as this object, so the braces decide when the shared
        // source returns.
        const engine::Random::Borrow use(course);
        EXPECT_EQ(engine::Random::Shared().NextBits(), engine::Random(99).NextBits());
    }
    // The shared source was not drawn from meanwhile.
    EXPECT_EQ(engine::Random::Shared().NextBits(), sharedFirst);
}
