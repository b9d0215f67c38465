/*
 * Tests a single profile: which binds count as duplicates, what a removal matches, and whether the
 * lookups by input, action and axis agree with the bind lists. Adds and removes update list and
 * lookups together, so the main test applies random edits and after each one compares the lookups
 * with a plain filter over the lists and with a rebuilt copy. Equality of binds allows a small
 * tolerance in the shaping values, while the comparison of whole profiles does not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "brindle/api/binds_profile.h"

namespace {

// Collects the code of each bind in list order, so the contents and order of a lookup can be
// checked in one comparison.
std::vector<std::int32_t> action_ids(const std::vector<ButtonBind>& binds)
{
    std::vector<std::int32_t> ids;
    for (const ButtonBind& bind : binds)
        ids.push_back(bind.code);
    return ids;
}

TEST(BindsProfile, SameButtonBindTwiceIsRefused)
{
    BindsProfile profile(5, "P");
    EXPECT_TRUE(profile.add_button_bind({22, 3}));
    EXPECT_FALSE(profile.add_button_bind({22, 3}));
    EXPECT_EQ(profile.inputs_for_action(3).size(), 1u);
    EXPECT_EQ(profile.actions_for_input(22), std::vector<std::int32_t>{3});
    // One input may drive two actions.
    EXPECT_TRUE(profile.add_button_bind({22, 4}));
    // Actions come back in the order their binds were added.
    EXPECT_EQ(profile.actions_for_input(22), (std::vector<std::int32_t>{3, 4}));
}

TEST(BindsProfile, ShapingToleranceDecidesDuplicates)
{
    BindsProfile profile(5, "P");
    ASSERT_TRUE(profile.add_axis_1d_bind({1, 2, 1.0f, 0.0f}));
    // The scales differ by about 0.0000005, which is within the tolerance; the next one differs by
    // 0.00001 and is a bind of its own. Code and axis have no tolerance, so the same shaping on
    // axis 3 is accepted too.
    EXPECT_FALSE(profile.add_axis_1d_bind({1, 2, 1.0000005f, 0.0f}));
    EXPECT_TRUE(profile.add_axis_1d_bind({1, 2, 1.00001f, 0.0f}));
    EXPECT_TRUE(profile.add_axis_1d_bind({1, 3, 1.0f, 0.0f}));

    ASSERT_TRUE(profile.add_axis_2d_bind({0, 1, 1.0f, 1.0f, 0.2f}));
    // Each shaping value takes part: a tiny difference in scale_y is still a duplicate, while a
    // dead zone of 0.3 against 0.2 is not.
    EXPECT_FALSE(profile.add_axis_2d_bind({0, 1, 1.0f, 1.0000005f, 0.2f}));
    EXPECT_TRUE(profile.add_axis_2d_bind({0, 1, 1.0f, 1.0f, 0.3f}));
    EXPECT_EQ(profile.axis_1d_binds_list().size(), 3u);
    EXPECT_EQ(profile.axis_2d_binds_list().size(), 2u);
}

TEST(BindsProfile, NonFiniteShapingIsRefused)
{
    // NaN equals nothing, itself included: such a bind could never be removed again.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    BindsProfile profile(5, "P");
    // The bad value sits in a different field or kind each time, so a check of the scale alone
    // would not pass.
    EXPECT_FALSE(profile.add_axis_1d_bind({1, 2, nan, 0.0f}));
    EXPECT_FALSE(profile.add_axis_1d_bind({1, 2, 1.0f, inf}));
    EXPECT_FALSE(profile.add_axis_2d_bind({0, 1, 1.0f, -inf, 0.0f}));
    EXPECT_FALSE(profile.add_axis_2d_bind({0, 1, nan, 1.0f, 0.0f}));
    EXPECT_TRUE(profile.axis_1d_binds_list().empty());
    EXPECT_TRUE(profile.axis_2d_binds_list().empty());
    // A refused bind must not reach the lookups either, where it would remain without a list
    // entry.
    EXPECT_TRUE(profile.binds_for_axis_1d(2).empty());
}

TEST(BindsProfile, RemovingAnAbsentBindChangesNothing)
{
    BindsProfile profile(5, "P");
    profile.add_button_bind({1, 2});
    profile.add_axis_1d_bind({1, 2, 0.5f, 0.0f});
    // The three misses differ: the code matches but the action doesn't, the scale is 0.1 off and
    // so beyond the tolerance, and the 2D list is empty.
    EXPECT_FALSE(profile.remove_button_bind({1, 3}));
    EXPECT_FALSE(profile.remove_axis_1d_bind({1, 2, 0.6f, 0.0f}));
    EXPECT_FALSE(profile.remove_axis_2d_bind({1, 2, 1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(profile.button_binds().size(), 1u);
    EXPECT_EQ(profile.inputs_for_action(2).size(), 1u);
    EXPECT_EQ(profile.binds_for_axis_1d(2).size(), 1u);
}

TEST(BindsProfile, RemovingTheMiddleBindKeepsTheOrder)
{
    BindsProfile profile(5, "P");
    profile.add_button_bind({10, 7});
    profile.add_button_bind({11, 7});
    profile.add_button_bind({12, 7});
    // A removal matches by equality, shaping within the tolerance.
    profile.add_axis_1d_bind({1, 2, 0.5f, 0.0f});
    ASSERT_TRUE(profile.remove_button_bind({11, 7}));
    // The lookup has to lose the same bind as the list and keep the other two in order.
    EXPECT_EQ(action_ids(profile.inputs_for_action(7)), (std::vector<std::int32_t>{10, 12}));
    EXPECT_TRUE(profile.actions_for_input(11).empty());
    EXPECT_TRUE(profile.remove_axis_1d_bind({1, 2, 0.5000004f, 0.0f}));
    EXPECT_TRUE(profile.axis_1d_binds_list().empty());
}

TEST(BindsProfile, AbsentKeysShareOneEmptyList)
{
    BindsProfile a(1, "A");
    BindsProfile b(2, "B");
    EXPECT_TRUE(a.binds_for_axis_2d(4).empty());
    // These compare addresses, not contents. The lookups return references, so a missing key needs
    // a list that outlives the call, and one shared by all profiles does that without adding an
    // entry. Button binds are another type and have their own shared list.
    EXPECT_EQ(&a.binds_for_axis_2d(4), &b.binds_for_axis_2d(9));
    EXPECT_EQ(&a.axis_2d_binds_for_input(4), &b.binds_for_axis_2d(9));
    EXPECT_EQ(&a.inputs_for_action(1), &b.inputs_for_action(2));
}

TEST(BindsProfile, CopiesCarryTheirIndexes)
{
    BindsProfile a(1, "A");
    a.add_button_bind({3, 4});
    BindsProfile b = a;
    // Removing from the original must not reach the copy, so the copy needs its own lists and
    // lookups and may not point into the source.
    a.remove_button_bind({3, 4});
    EXPECT_EQ(b.inputs_for_action(4).size(), 1u);
    EXPECT_TRUE(a.inputs_for_action(4).empty());
}

// The six indexes computed from the lists here, with no help from the profile.
template <typename Bind, typename Key>
std::vector<Bind> model_index(const std::vector<Bind>& list, std::int32_t key, Key key_of)
{
    // A straight pass over the list, so the result has list order; the lookups are held to that
    // order as well.
    std::vector<Bind> out;
    for (const Bind& bind : list)
        if (key_of(bind) == key)
            out.push_back(bind);
    return out;
}

// Compares floats exactly, without the tolerance that the profile uses for duplicates, so a lookup
// holding a slightly different copy of a bind is caught.
bool same_fields(const Axis1dBind& a, const Axis1dBind& b)
{
    return a.code == b.code && a.axis == b.axis && a.scale == b.scale && a.dead_zone == b.dead_zone;
}

bool same_fields(const Axis2dBind& a, const Axis2dBind& b)
{
    return a.code == b.code && a.axis == b.axis && a.scale_x == b.scale_x && a.scale_y == b.scale_y &&
           a.dead_zone == b.dead_zone;
}

bool same_fields(const ButtonBind& a, const ButtonBind& b)
{
    return a.code == b.code && a.action == b.action;
}

template <typename Bind>
bool same_lists(const std::vector<Bind>& a, const std::vector<Bind>& b)
{
    // The sizes must match first, or the loop could read past the end of b.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same_fields(a[i], b[i]))
            return false;
    return true;
}

// Keys run from 0 to 5. So few of them make random adds and removes hit the same binds often:
// there are just 36 possible button binds.
constexpr std::int32_t kKeys = 6;

// Checks two things at once: that the edits kept the lookups right, and that a rebuild from the
// lists gives the same answer. The rebuild is done on a copy so that it can't repair the profile
// under test.
void expect_indexes_match_lists(const BindsProfile& profile)
{
    BindsProfile rebuilt = profile;
    rebuilt.rebuild_indexes();
    for (std::int32_t key = 0; key < kKeys; ++key) {
        // The lookup by input holds action ids, not whole binds, so the model is reduced to the
        // ids before comparing.
        std::vector<std::int32_t> actions;
        for (const ButtonBind& bind :
             model_index(profile.button_binds(), key, [](auto& b) { return b.code; }))
            actions.push_back(bind.action);
        EXPECT_EQ(profile.actions_for_input(key), actions) << key;
        EXPECT_EQ(rebuilt.actions_for_input(key), actions) << key;
        const auto by_action = model_index(profile.button_binds(), key, [](auto& b) { return b.action; });
        EXPECT_TRUE(same_lists(profile.inputs_for_action(key), by_action)) << key;
        EXPECT_TRUE(same_lists(rebuilt.inputs_for_action(key), by_action)) << key;
        const auto a1_code = model_index(profile.axis_1d_binds_list(), key, [](auto& b) { return b.code; });
        const auto a1_axis = model_index(profile.axis_1d_binds_list(), key, [](auto& b) { return b.axis; });
        EXPECT_TRUE(same_lists(profile.axis_1d_binds_for_input(key), a1_code)) << key;
        EXPECT_TRUE(same_lists(profile.binds_for_axis_1d(key), a1_axis)) << key;
        EXPECT_TRUE(same_lists(rebuilt.binds_for_axis_1d(key), a1_axis)) << key;
        const auto a2_code = model_index(profile.axis_2d_binds_list(), key, [](auto& b) { return b.code; });
        const auto a2_axis = model_index(profile.axis_2d_binds_list(), key, [](auto& b) { return b.axis; });
        EXPECT_TRUE(same_lists(profile.axis_2d_binds_for_input(key), a2_code)) << key;
        EXPECT_TRUE(same_lists(profile.binds_for_axis_2d(key), a2_axis)) << key;
        EXPECT_TRUE(same_lists(rebuilt.binds_for_axis_2d(key), a2_axis)) << key;
    }
}

TEST(BindsProfile, IndexesFollowRandomAddsAndRemoves)
{
    // The fixed seed repeats the same edits in each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::int32_t> key(0, kKeys - 1);
    std::uniform_int_distribution<int> op(0, 5);
    // These values are exact as floats and far apart compared with the tolerance, so two binds are
    // either fully equal or clearly different.
    const float shapes[] = {0.0f, 0.5f, 1.0f};
    std::uniform_int_distribution<int> shape(0, 2);
    for (int round = 0; round < 40; ++round) {
        BindsProfile profile(1, "P");
        for (int step = 0; step < 60; ++step) {
            const int what = op(random);
            if (what == 0) {
                // Values in braces are evaluated from left to right, so the code is drawn before
                // the action, and the sequence does not depend on the compiler's choice of
                // argument order.
                profile.add_button_bind({key(random), key(random)});
            } else if (what == 1) {
                profile.remove_button_bind({key(random), key(random)});
            } else if (what == 2) {
                profile.add_axis_1d_bind(
                    {key(random), key(random), shapes[shape(random)], shapes[shape(random)]});
            } else if (what == 3) {
                // With the dead zone fixed at 0.0 a removal finds a match more often. Binds added
                // with another dead zone stay, so the lists also grow over a round.
                profile.remove_axis_1d_bind({key(random), key(random), shapes[shape(random)], 0.0f});
            } else if (what == 4) {
                profile.add_axis_2d_bind(
                    {key(random), key(random), shapes[shape(random)], 1.0f, shapes[shape(random)]});
            } else {
                profile.remove_axis_2d_bind({key(random), key(random), shapes[shape(random)], 1.0f, 0.0f});
            }
            expect_indexes_match_lists(profile);
            // Stops at the first bad step; later steps start from the broken state and would bury
            // the cause in repeated messages.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

TEST(BindsProfile, IdenticalMeansEveryFieldExactly)
{
    BindsProfile a(1, "A");
    a.add_axis_1d_bind({1, 2, 0.5f, 0.0f});
    BindsProfile b = a;
    EXPECT_TRUE(identical_binds_profiles(a, b));
    // Within the duplicate tolerance, yet a change worth saving.
    BindsProfile c(1, "A");
    // An add to profile a would refuse this bind as a duplicate, since 0.5000004 is within the
    // tolerance of 0.5. With the same tolerance here, such a small edit would look unchanged.
    c.add_axis_1d_bind({1, 2, 0.5000004f, 0.0f});
    EXPECT_FALSE(identical_binds_profiles(a, c));
    // b equalled a until now, so the name alone makes the difference.
    b.name = "B";
    EXPECT_FALSE(identical_binds_profiles(a, b));
}

} // namespace
