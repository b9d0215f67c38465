/*
 * Checks two lookups that turn a number into a readable word, one for application states and one
 * for event predicate slots. Numbers outside the known ranges must still give a name, and both are
 * tried with INT_MIN.
 */
#include "extract/tables/state_predicate_names.h"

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
    // The talk names end in the state's own number in hex: 48 is 0x30 and 157 is 0x9d.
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
        // The word "unknown" would pass the letter check below, so it has to be ruled out
        // separately.
        EXPECT_NE(name, "unknown") << i;
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string::npos) << i;
        for (std::int32_t j = 0; j < i; ++j)
            EXPECT_NE(extract::app_state_name(j), name) << i << " " << j;
    }
}

} // namespace

namespace {

TEST(EventPredicateNames, NamedSlotsAndAlways)
{
    struct Case {
        std::int32_t slot;
        const char* name;
    };
    // Slots -1 and 200 give "always", not "unknown". In the win runs the count follows the slot:
    // 58 - 50 and 74 - 66 are both 8. The story numbers don't: slot 19 means 1, but slot 23 means
    // 12.
    const Case cases[] = {
        {0, "rule_1_to_4"},
        {1, "always"},
        {9, "area0_ranker_today"},
        {11, "area2_ranker_today"},
        {12, "ranker_bout_won"},
        {13, "ranker_bout_unwon"},
        {14, "ranker_bout_unwon_any"},
        {15, "always"},
        {19, "story_ge_1"},
        {23, "story_ge_12"},
        {28, "story_ge_27"},
        {29, "rule_23"},
        {30, "class_wins_changed"},
        {31, "songs_ge_78"},
        {49, "always"},
        {50, "never"},
        {51, "class0_wins_ge_1"},
        {58, "class0_wins_ge_8"},
        {59, "class2_wins_ge_1"},
        {67, "class1_wins_ge_1"},
        {74, "class1_wins_ge_8"},
        {75, "none"},
        {76, "always"},
        {-1, "always"},
        {200, "always"},
        {INT_MIN, "always"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extract::event_predicate_names(c.slot), c.name) << c.slot;
}

} // namespace
