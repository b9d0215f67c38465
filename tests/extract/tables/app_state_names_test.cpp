/*
 * Checks the names given to state numbers: fixed words for 0 to 47, talk_ with the number in hex
 * at both ends of 48 to 157 (48 is 0x30), separate names for 158 and 159, and unknown outside.
 */
#include "extract/tables/app_state_names.h"

#include <climits>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(AppStateName, RangesAndOutsiders)
{
    struct Case {
        std::int32_t state;
        const char* name;
    };
    const Case cases[] = {
        {-1, "unknown"},      {0, "adjust"},          {47, "test_drive"},   {48, "talk_30"},
        {157, "talk_9d"},     {158, "vantorel_logo"}, {159, "none"},        {160, "unknown"},
        {INT_MIN, "unknown"}, {INT_MAX, "unknown"},   {36, "spec_gantrek"}, {19, "pepper_talk"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extract::app_state_name(c.state), c.name) << c.state;
}

TEST(AppStateName, EveryFixedNameIsABareWordOfItsOwn)
{
    for (std::int32_t i = 0; i < 48; ++i) {
        const std::string name = extract::app_state_name(i);
        EXPECT_NE(name, "unknown") << i;
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string::npos) << i;
        // Each name is compared with those before it, so a repeated word fails at its second
        // state.
        for (std::int32_t j = 0; j < i; ++j)
            EXPECT_NE(extract::app_state_name(j), name) << i << " " << j;
    }
}

} // namespace
