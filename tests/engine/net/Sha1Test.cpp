/*
 * Checks SHA-1 digests, written as lower-case hex, for "abc" and for empty input.
 */
#include "engine/net/Sha1.h"

#include <gtest/gtest.h>

TEST(Sha1, DigestOfAbcIsTheStandardVector) {
    EXPECT_EQ(engine::ToHex(engine::Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(engine::ToHex(engine::Sha1("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}
