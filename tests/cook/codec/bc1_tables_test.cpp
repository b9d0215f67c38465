/*
 * Checks the tables the BC1 search relies on: the fixed lists of orderings and their priority
 * lists, and the hashes, solver factors and single-colour matches set up when the encoder is
 * initialised. An ordering says how many of the 16 pixels fall in each run along the colour line,
 * and its index links all the tables. Tests that read bc1_tables() initialise the encoder first.
 * The match test changes the shared flavour and puts it back to 0 at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <tuple>

#include "cook/codec/bc1_block.h"
#include "cook/codec/bc1_static_tables.h"
#include "cook/codec/bc1_tables.h"
#include "cook/codec/gen/bc1_ordering_data.h"
#include "cook/support/bc_test_support.h"

namespace {

#include "cook/bc_expected.inc"

// Three facts together give completeness: each row adds up to 16, no row repeats (insert reports
// false for a duplicate), and there are as many rows as possible splits.
TEST(Bc1Tables, FourColourOrderingsAreEverySplitOnce)
{
    std::set<std::tuple<int, int, int, int>> seen;
    for (const auto& o : kBc1Orderings4) {
        EXPECT_EQ(o[0] + o[1] + o[2] + o[3], 16);
        EXPECT_TRUE(seen.insert({o[0], o[1], o[2], o[3]}).second);
    }
    // Every split of 16 into four runs: C(19, 3).
    EXPECT_EQ(seen.size(), 969u);
}

TEST(Bc1Tables, ThreeColourOrderingsAreEverySplitOnce)
{
    std::set<std::tuple<int, int, int>> seen;
    for (const auto& o : kBc1Orderings3) {
        EXPECT_EQ(o[0] + o[1] + o[2], 16);
        EXPECT_TRUE(seen.insert({o[0], o[1], o[2]}).second);
    }
    // Splits of 16 into three runs: C(18, 2) = 18 * 17 / 2 = 153.
    EXPECT_EQ(seen.size(), 153u);
}

// Checks both directions: looking up an ordering's counts gives its index, and the hashes hold no
// entries beyond those.
TEST(Bc1Tables, HashesMapCountsToTheirOrdering)
{
    bc_test::init_encoder();
    const Bc1Tables& t = bc1_tables();
    int entered4 = 0;
    for (int o = 0; o < kBc1OrderingCount4; ++o) {
        const auto& n = kBc1Orderings4[o];
        const bool single = n[0] == 16 || n[1] == 16 || n[2] == 16 || n[3] == 16;
        // An ordering with all 16 pixels in one run has no hash entry. It is found through
        // single4, indexed by which run holds the pixels.
        if (single) {
            const int run = n[0] == 16 ? 0 : n[1] == 16 ? 1 : n[2] == 16 ? 2 : 3;
            EXPECT_EQ(t.single4[run], o);
            continue;
        }
        // The key leaves out the last count, which is fixed by the others: 16 - n[0] - n[1] -
        // n[2].
        EXPECT_EQ(t.hash4[bc1_hash_key4(n[0], n[1], n[2])], o);
        ++entered4;
    }
    int slots4 = 0;
    for (std::uint16_t slot : t.hash4) {
        slots4 += slot != kBc1NoOrdering ? 1 : 0;
    }
    // Equal counts mean every filled slot belongs to one of the orderings looked up above. A stray
    // entry would make slots4 larger.
    EXPECT_EQ(slots4, entered4);
    EXPECT_EQ(entered4, 969 - 4);

    int entered3 = 0;
    for (int o = 0; o < kBc1OrderingCount3; ++o) {
        const auto& n = kBc1Orderings3[o];
        if (n[0] == 16 || n[1] == 16 || n[2] == 16) {
            const int run = n[0] == 16 ? 0 : n[1] == 16 ? 1 : 2;
            EXPECT_EQ(t.single3[run], o);
            continue;
        }
        EXPECT_EQ(t.hash3[bc1_hash_key3(n[0], n[1])], o);
        ++entered3;
    }
    int slots3 = 0;
    for (std::uint16_t slot : t.hash3) {
        slots3 += slot != kBc1NoOrdering ? 1 : 0;
    }
    EXPECT_EQ(slots3, entered3);
    EXPECT_EQ(entered3, 153 - 3);
}

// List entries are used as indices, so each must be below the ordering count. The set drops
// repeats, so a full-sized set proves that no list spends a place on the same ordering twice.
TEST(Bc1Tables, PriorityListsHoldDistinctValidOrderings)
{
    for (int o = 0; o < kBc1OrderingCount4; ++o) {
        std::set<int> seen;
        for (std::uint16_t v : kBc1PriorityList4[o]) {
            ASSERT_LT(v, kBc1OrderingCount4) << "ordering " << o;
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(kBc1PriorityLength4)) << "ordering " << o;
    }
    for (int o = 0; o < kBc1OrderingCount3; ++o) {
        std::set<int> seen;
        // A byte is wide enough here, since there are only 153 three-colour orderings.
        for (std::uint8_t v : kBc1PriorityList3[o]) {
            ASSERT_LT(v, kBc1OrderingCount3) << "ordering " << o;
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(kBc1PriorityLength3)) << "ordering " << o;
    }
}

TEST(Bc1Tables, SingleRunOrderingsHaveOrdinaryLists)
{
    // A single-run ordering's list is a list like any other: full, and not only
    // single-run orderings.
    bc_test::init_encoder();
    const Bc1Tables& t = bc1_tables();
    for (std::uint16_t o : t.single4) {
        int splits = 0;
        for (std::uint16_t v : kBc1PriorityList4[o]) {
            const auto& n = kBc1Orderings4[v];
            splits += (n[0] != 16 && n[1] != 16 && n[2] != 16 && n[3] != 16) ? 1 : 0;
        }
        // Only four orderings are single-run, so a list without repeats can hold at most four of
        // them and the rest must be real splits.
        EXPECT_GE(splits, kBc1PriorityLength4 - 4);
    }
    for (std::uint16_t o : t.single3) {
        int splits = 0;
        for (std::uint8_t v : kBc1PriorityList3[o]) {
            const auto& n = kBc1Orderings3[v];
            splits += (n[0] != 16 && n[1] != 16 && n[2] != 16) ? 1 : 0;
        }
        EXPECT_GE(splits, kBc1PriorityLength3 - 3);
    }
}

// The factors come from inverting the 2 x 2 least-squares matrix (a, b; b, c) of an ordering,
// whose determinant is a * c - b * b.
TEST(Bc1Tables, OrderingFloatsSolveTheirSystems)
{
    bc_test::init_encoder();
    const Bc1Tables& t = bc1_tables();
    // (4, 4, 4, 4): a = 9*4 + 4*4 + 4 = 56, b = 16, c = 56, det = 2880.
    const int o = t.hash4[bc1_hash_key4(4, 4, 4)];
    // Weights are counted as 3, 2, 1, 0 instead of in thirds, which leaves a factor of 3 in the
    // solution; 255 brings colours to the 0 to 1 range.
    const float k = (3.0f / 255.0f) / 2880.0f;
    EXPECT_FLOAT_EQ(t.floats4[o][0], 56 * k);
    EXPECT_FLOAT_EQ(t.floats4[o][1], -16 * k);
    EXPECT_FLOAT_EQ(t.floats4[o][2], 56 * k);
    // Single-run orderings are singular.
    for (std::uint16_t s : t.single4) {
        // With all 16 pixels in the second run, a = 64, b = 32 and c = 16, so a * c - b * b = 0.
        // Zeros are stored instead of dividing by that.
        EXPECT_EQ(t.floats4[s][0], 0.0f);
        EXPECT_EQ(t.floats4[s][2], 0.0f);
    }
    // Three-colour (8, 4, 4): a = 4*8 + 4 = 36, b = 4, c = 4 + 16 = 20, det = 704.
    const int o3 = t.hash3[bc1_hash_key3(8, 4)];
    // Here a and c differ, unlike in the four-colour case, so this also pins down which of them
    // goes in slot 0 and which in slot 2.
    const float k3 = (2.0f / 255.0f) / 704.0f;
    EXPECT_FLOAT_EQ(t.floats3[o3][0], 36 * k3);
    EXPECT_FLOAT_EQ(t.floats3[o3][1], -4 * k3);
    EXPECT_FLOAT_EQ(t.floats3[o3][2], 20 * k3);
}

TEST(Bc1Tables, MatchTablesEqualTheModelForEveryFlavour)
{
    for (int flavour = 0; flavour < 4; ++flavour) {
        bc1_encoder_init(flavour);
        const Bc1Tables& t = bc1_tables();
        EXPECT_EQ(t.flavour, flavour);
        // The order must follow the second index of kExpectedMatch.
        const Bc1Tables::Match* tables[4] = {t.third5, t.third6, t.half5, t.half6};
        for (int k = 0; k < 4; ++k) {
            for (int v = 0; v < 256; ++v) {
                const Bc1Tables::Match& m = tables[k][v];
                const std::uint8_t* e = kExpectedMatch[flavour][k][v];
                ASSERT_EQ(m.first, e[0]) << "flavour " << flavour << " table " << k << " target " << v;
                ASSERT_EQ(m.second, e[1]) << "flavour " << flavour << " table " << k << " target " << v;
                ASSERT_EQ(m.error, e[2]) << "flavour " << flavour << " table " << k << " target " << v;
            }
        }
    }
    // The tables are shared by the whole process, so flavour 0 is put back for tests that run
    // after this one.
    bc1_encoder_init(0);
}

TEST(Bc1Tables, ThresholdsSitBetweenExpandedValues)
{
    // 5-bit 0 and 1 expand to 0 and 8; 6-bit 0 and 1 to 0 and 4.
    EXPECT_FLOAT_EQ(kBc1Thresholds5[0], 4.0f / 255.0f);
    EXPECT_FLOAT_EQ(kBc1Thresholds6[0], 2.0f / 255.0f);
    // 30 and 31 expand to 247 and 255.
    EXPECT_FLOAT_EQ(kBc1Thresholds5[30], 251.0f / 255.0f);
    // Nothing lies above the top value, so its threshold is far beyond any colour in the 0 to 1
    // range and is never passed.
    EXPECT_GT(kBc1Thresholds5[31], 1e20f);
    EXPECT_GT(kBc1Thresholds6[63], 1e20f);
}

} // namespace
