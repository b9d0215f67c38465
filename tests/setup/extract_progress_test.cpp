/*
 * Checks that a run's progress comes out in thousandths from the record's base, share, expected
 * and done, and that a default record reads as zero.
 */
#include "setup/extract_progress.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(ExtractProgress, PerMilleOfTheWholeRun)
{
    struct Case {
        const char* name;
        // For half the textures, 652 * 821 / 1304 is 410.5, cut to 410. An expected count of 0
        // can't be divided by, so the result stays at base whatever done holds.
        std::int32_t base, share, expected, done, per_mille;
    };
    // Expected values worked by hand: base + min(done, expected) * share / expected, at most 1000.
    const Case cases[] = {
        {"no expected count: base alone", 828, 1, 0, 77, 828},
        {"half the textures", 0, 821, 1304, 652, 410},
        {"none counted yet", 0, 821, 1304, 0, 0},
        {"all counted", 0, 821, 1304, 1304, 821},
        {"more than expected: held at base + share", 826, 2, 124, 500, 828},
        {"past 1000: capped", 998, 80, 10, 10, 1000},
        {"the end", 1000, 0, 0, 0, 1000},
        {"truncating division", 10, 3, 7, 1, 10},
    };
    for (const Case& c : cases) {
        ExtractProgress progress;
        progress.base = c.base;
        progress.share = c.share;
        progress.expected = c.expected;
        progress.done = c.done;
        EXPECT_EQ(extract_progress(progress), c.per_mille) << c.name;
    }
}

TEST(ExtractProgress, AFreshRecordIsBeforeTheFirstFamily)
{
    const ExtractProgress progress;
    EXPECT_EQ(progress.base, 0);
    // Family numbers start at 0, so -1 is needed to tell "none yet" from the first family.
    EXPECT_EQ(progress.family, -1);
    EXPECT_EQ(progress.share, 0);
    EXPECT_EQ(progress.expected, 0);
    EXPECT_EQ(progress.done, 0);
    EXPECT_FALSE(progress.cancel);
    EXPECT_EQ(extract_progress(progress), 0);
}
