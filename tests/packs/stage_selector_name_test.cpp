/*
 * Checks a table of selectors against their expected names, covering zero, several digits and
 * negatives.
 */
#include "packs/stage_selector_name.h"

#include <gtest/gtest.h>

namespace {

TEST(StageSelectorName, DecimalWithItsSign)
{
    // The lowest value is written as a subtraction because 2147483648 does not fit in an int.
    const struct {
        std::int32_t selector;
        const char* name;
    } cases[] = {{0, "stage_0"},   {7, "stage_7"},   {10, "stage_10"},
                 {12, "stage_12"}, {-1, "stage_-1"}, {-2147483647 - 1, "stage_-2147483648"}};
    for (const auto& c : cases) {
        EXPECT_EQ(stage_selector_name(c.selector), c.name);
    }
}

} // namespace
