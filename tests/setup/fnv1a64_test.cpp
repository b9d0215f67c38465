#include "setup/fnv1a64.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> random_bytes(std::size_t length, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(length);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

std::uint64_t bytewise(const std::vector<std::uint8_t>& bytes)
{
    return fnv1a64_bytewise(bytes.data(), bytes.size(), kFnv1a64Basis);
}

// The published test values of FNV-1a over 64 bits.
TEST(Fnv1a64, PublishedValues)
{
    const auto digest = [](const std::string& text) {
        return fnv1a64(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    EXPECT_EQ(digest(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(digest("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(digest("foobar"), 0x85944171f73967e8ULL);
}

// Every length through two pairs of blocks and past them, then lengths around many pair
// edges, on random bytes: the wide form gives the bytewise digest.
TEST(Fnv1a64, TheWideFormGivesTheBytewiseDigestAtEveryLength)
{
    if (!fnv1a64_wide_available())
        GTEST_SKIP() << "no AVX2 here";
    const std::vector<std::uint8_t> bytes = random_bytes(70000, 1);
    for (std::size_t length = 0; length <= 1100; ++length) {
        const std::vector<std::uint8_t> part(bytes.begin(),
                                             bytes.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_EQ(fnv1a64_wide(part.data(), part.size()), bytewise(part)) << "length " << length;
    }
    for (std::size_t edge = 1536; edge + 1 <= bytes.size(); edge += 4096) {
        for (const std::size_t length : {edge - 1, edge, edge + 1}) {
            const std::vector<std::uint8_t> part(bytes.begin(),
                                                 bytes.begin() + static_cast<std::ptrdiff_t>(length));
            ASSERT_EQ(fnv1a64_wide(part.data(), part.size()), bytewise(part)) << "length " << length;
        }
    }
}

// Runs of one value drive the low byte's carries to their ends (all ones, all zeros, the top
// bit alone), and random seeds cover the rest.
TEST(Fnv1a64, TheWideFormGivesTheBytewiseDigestOnPatterns)
{
    if (!fnv1a64_wide_available())
        GTEST_SKIP() << "no AVX2 here";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"zeros", std::vector<std::uint8_t>(5000, 0x00)},
        {"ones", std::vector<std::uint8_t>(5000, 0xFF)},
        {"top bits", std::vector<std::uint8_t>(5000, 0x80)},
        {"low bits", std::vector<std::uint8_t>(5000, 0x01)},
    };
    std::vector<std::uint8_t> alternating(5000);
    for (std::size_t i = 0; i < alternating.size(); ++i)
        alternating[i] = (i & 1) != 0 ? 0xAA : 0x55;
    cases.push_back({"alternating", alternating});
    std::vector<std::uint8_t> sparse = random_bytes(5000, 2);
    for (std::size_t i = 0; i < sparse.size(); ++i)
        sparse[i] = i % 7 == 0 ? sparse[i] : 0;
    cases.push_back({"mostly zeros", sparse});
    for (std::uint32_t seed = 10; seed < 40; ++seed)
        cases.push_back({"random", random_bytes(2048 + seed * 37, seed)});
    for (const Case& c : cases)
        EXPECT_EQ(fnv1a64_wide(c.bytes.data(), c.bytes.size()), bytewise(c.bytes)) << c.name;
}

// A value computed apart, by Python's integers:
//   h = 0xcbf29ce484222325
//   for i in range(1000003): h = ((h ^ (((i * i + 7 * i) >> 3) & 0xff)) * 0x100000001b3) % 2**64
TEST(Fnv1a64, AMillionBytesGiveThePythonDigest)
{
    std::vector<std::uint8_t> bytes(1000003);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(((i * i + 7 * i) >> 3) & 0xff);
    EXPECT_EQ(fnv1a64(bytes.data(), bytes.size()), 0xa8222bc24d6558b8ULL);
    EXPECT_EQ(fnv1a64_wide(bytes.data(), bytes.size()), 0xa8222bc24d6558b8ULL);
    EXPECT_EQ(bytewise(bytes), 0xa8222bc24d6558b8ULL);
}

// The bytewise form goes on from any state: two halves give the whole.
TEST(Fnv1a64, TheBytewiseFormGoesOnFromAState)
{
    const std::vector<std::uint8_t> bytes = random_bytes(999, 3);
    const std::uint64_t half = fnv1a64_bytewise(bytes.data(), 500, kFnv1a64Basis);
    EXPECT_EQ(fnv1a64_bytewise(bytes.data() + 500, 499, half), bytewise(bytes));
}

} // namespace
