/*
 * Checks that stage_selector_name puts the plain signed decimal after "stage_", with no padding
 * and the minus kept.
 */
#include "world_loaders/stage_selector_name.h"

#include <gtest/gtest.h>

namespace {

TEST(StageSelectorName, SignedDecimalAfterThePrefix)
{
    EXPECT_EQ(stage_selector_name(0), "stage_0");
    EXPECT_EQ(stage_selector_name(7), "stage_7");
    EXPECT_EQ(stage_selector_name(-1), "stage_-1");
    EXPECT_EQ(stage_selector_name(10), "stage_10");
}

} // namespace
