/*
 * Runs each bind edit on a fresh sample profile and compares the whole result, flattened to text
 * by binds_of, with the expected lists, so a change to a neighbouring bind or to another kind
 * fails too. After each edit some lookups are also compared with those of a rebuilt copy, which
 * catches an index that fell behind its list. A second test follows the add helpers and the reset
 * on an empty profile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/input/binds_profile_edits.h"

namespace {

// The profile's binds as short texts, list by list, for whole-profile comparisons.
std::vector<std::string> binds_of(const BindsProfile& profile)
{
    // List order is kept, so a bind in the wrong place fails the comparison. std::to_string gives
    // floats six decimals, which is why 0.5f appears as "0.500000" in the expected texts.
    std::vector<std::string> out;
    for (const ButtonBind& b : profile.button_binds())
        out.push_back("b " + std::to_string(b.code) + ">" + std::to_string(b.action));
    for (const Axis1dBind& b : profile.axis_1d_binds_list())
        out.push_back("1 " + std::to_string(b.code) + ">" + std::to_string(b.axis) + " " +
                      std::to_string(b.scale) + " " + std::to_string(b.dead_zone));
    for (const Axis2dBind& b : profile.axis_2d_binds_list())
        out.push_back("2 " + std::to_string(b.code) + ">" + std::to_string(b.axis) + " " +
                      std::to_string(b.scale_x) + " " + std::to_string(b.scale_y) + " " +
                      std::to_string(b.dead_zone));
    return out;
}

BindsProfile sample()
{
    // Action 5 has three binds with one for action 6 among them, so clearing it has to step over
    // an entry and go on. The bind at 1D index 0 has its own scale and dead zone, which makes a
    // replacement with default shaping visible.
    BindsProfile profile(10000000, "Pad");
    profile.add_button_bind({1, 5});
    profile.add_button_bind({2, 6});
    profile.add_button_bind({3, 5});
    profile.add_button_bind({4, 5});
    profile.add_axis_1d_bind({0, 0, 0.5f, 0.2f});
    profile.add_axis_1d_bind({1, 1, 1.0f, 0.0f});
    profile.add_axis_2d_bind({0, 0, 2.0f, 2.0f, 0.1f});
    return profile;
}

TEST(BindsProfileEdits, Table)
{
    // edit is a plain function pointer, so the lambdas below can't capture anything; their
    // arguments are written out in the bodies.
    struct Case {
        const char* what;
        void (*edit)(BindsProfile&);
        std::vector<std::string> expected;
    };
    // A set removes the bind at the index, then adds the new one at the end. In the second case
    // index 0 holds 1>5, which goes; 2>6 is in the list already, so the add is refused and four
    // button binds become three. An index of 9 or -1 removes nothing, but the add still happens.
    const Case cases[] = {
        {"set replaces a 1D bind with default shaping at the end",
         [](BindsProfile& p) { bind_set(p, BindKind::Axis1d, 0, 7, 0); },
         {"b 1>5", "b 2>6", "b 3>5", "b 4>5", "1 1>1 1.000000 0.000000", "1 7>0 1.000000 0.000000",
          "2 0>0 2.000000 2.000000 0.100000"}},
        {"set onto an existing bind removes and adds nothing",
         [](BindsProfile& p) { bind_set(p, BindKind::Button, 0, 2, 6); },
         {"b 2>6", "b 3>5", "b 4>5", "1 0>0 0.500000 0.200000", "1 1>1 1.000000 0.000000",
          "2 0>0 2.000000 2.000000 0.100000"}},
        {"set past the end only adds",
         [](BindsProfile& p) { bind_set(p, BindKind::Axis2d, 9, 1, 1); },
         {"b 1>5", "b 2>6", "b 3>5", "b 4>5", "1 0>0 0.500000 0.200000", "1 1>1 1.000000 0.000000",
          "2 0>0 2.000000 2.000000 0.100000", "2 1>1 1.000000 1.000000 0.000000"}},
        {"set with a negative index only adds",
         [](BindsProfile& p) { bind_set(p, BindKind::Button, -1, 9, 9); },
         {"b 1>5", "b 2>6", "b 3>5", "b 4>5", "b 9>9", "1 0>0 0.500000 0.200000", "1 1>1 1.000000 0.000000",
          "2 0>0 2.000000 2.000000 0.100000"}},
        {"remove at an index",
         [](BindsProfile& p) { EXPECT_TRUE(bind_remove_at(p, BindKind::Button, 1)); },
         {"b 1>5", "b 3>5", "b 4>5", "1 0>0 0.500000 0.200000", "1 1>1 1.000000 0.000000",
          "2 0>0 2.000000 2.000000 0.100000"}},
        {"remove at the list length",
         [](BindsProfile& p) { EXPECT_FALSE(bind_remove_at(p, BindKind::Axis1d, 2)); },
         {"b 1>5", "b 2>6", "b 3>5", "b 4>5", "1 0>0 0.500000 0.200000", "1 1>1 1.000000 0.000000",
          "2 0>0 2.000000 2.000000 0.100000"}},
        {"remove at a negative index",
         [](BindsProfile& p) { EXPECT_FALSE(bind_remove_at(p, BindKind::Button, -1)); },
         {"b 1>5", "b 2>6", "b 3>5", "b 4>5", "1 0>0 0.500000 0.200000", "1 1>1 1.000000 0.000000",
          "2 0>0 2.000000 2.000000 0.100000"}},
        {"an unknown kind selects the 2D binds",
         [](BindsProfile& p) { EXPECT_TRUE(bind_remove_at(p, static_cast<BindKind>(7), 0)); },
         {"b 1>5", "b 2>6", "b 3>5", "b 4>5", "1 0>0 0.500000 0.200000", "1 1>1 1.000000 0.000000"}},
        {"clear an action with three binds",
         [](BindsProfile& p) { bind_clear_action(p, BindKind::Button, 5); },
         {"b 2>6", "1 0>0 0.500000 0.200000", "1 1>1 1.000000 0.000000", "2 0>0 2.000000 2.000000 0.100000"}},
        {"clear an action without binds",
         [](BindsProfile& p) { bind_clear_action(p, BindKind::Axis1d, 4); },
         {"b 1>5", "b 2>6", "b 3>5", "b 4>5", "1 0>0 0.500000 0.200000", "1 1>1 1.000000 0.000000",
          "2 0>0 2.000000 2.000000 0.100000"}},
        {"reset", [](BindsProfile& p) { reset_binds_to_defaults(p); }, {}},
    };
    for (const Case& c : cases) {
        BindsProfile profile = sample();
        c.edit(profile);
        EXPECT_EQ(binds_of(profile), c.expected) << c.what;
        EXPECT_EQ(profile.id, 10000000) << c.what;
        EXPECT_EQ(profile.name, "Pad") << c.what;
        // The rebuild works on a copy, so the indexes of the edited profile stay exactly as the
        // edit left them.
        BindsProfile rebuilt = profile;
        rebuilt.rebuild_indexes();
        // Action 5 and axis 0 are used by several of the edits above, so an entry left over or
        // lost in their lookups shows up as a different size.
        EXPECT_EQ(profile.inputs_for_action(5).size(), rebuilt.inputs_for_action(5).size()) << c.what;
        EXPECT_EQ(profile.binds_for_axis_1d(0).size(), rebuilt.binds_for_axis_1d(0).size()) << c.what;
    }
}

TEST(BindsProfileEdits, AddsUseDefaultShaping)
{
    BindsProfile profile(1, "P");
    EXPECT_TRUE(binds_profile_add_button(profile, 3, 4));
    EXPECT_FALSE(binds_profile_add_button(profile, 3, 4));
    EXPECT_TRUE(binds_profile_add_axis_1d(profile, 0, 1));
    EXPECT_TRUE(binds_profile_add_axis_2d(profile, 1, 1));
    // The member's default shaping matches what the helper used one line earlier, so this is the
    // same bind again and is refused.
    EXPECT_FALSE(profile.add_axis_2d(1, 1));
    EXPECT_EQ(binds_of(profile), (std::vector<std::string>{"b 3>4", "1 0>1 1.000000 0.000000",
                                                           "2 1>1 1.000000 1.000000 0.000000"}));
    // The reset has to empty the lookups along with the lists, so both are asked for keys that had
    // a bind.
    reset_binds_to_defaults(profile);
    EXPECT_TRUE(profile.inputs_for_action(4).empty());
    EXPECT_TRUE(profile.binds_for_axis_2d(1).empty());
}

} // namespace
