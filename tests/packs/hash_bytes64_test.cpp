#include "packs/hash_bytes64.h"

#include <gtest/gtest.h>

#include <string>

TEST(HashBytes64, KnownVectors)
{
    EXPECT_EQ(hash_bytes64("", 0), 0x7acdbb98b1344213ull);
    EXPECT_EQ(hash_bytes64("abc", 3), 0x56c5dab46734686aull);
}

TEST(HashBytes64, UnalignedInputAndTails)
{
    // The same bytes at an odd address hash the same; every length differs from its neighbour.
    std::string buffer(1 + 32, '\0');
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] = static_cast<char>(i * 37 + 1);
    }
    std::string aligned = buffer.substr(1);
    for (std::size_t n = 0; n <= 32; ++n) {
        EXPECT_EQ(hash_bytes64(buffer.data() + 1, n), hash_bytes64(aligned.data(), n)) << n;
        if (n > 0) {
            EXPECT_NE(hash_bytes64(aligned.data(), n), hash_bytes64(aligned.data(), n - 1)) << n;
        }
    }
    // A zero tail byte still counts through the length.
    EXPECT_NE(hash_bytes64("\0\0\0\0\0\0\0\0", 8), hash_bytes64("\0\0\0\0\0\0\0\0\0", 9));
}
