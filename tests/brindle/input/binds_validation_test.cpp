/*
 * Checks that validation removes binds with unknown targets and repeated binds, and that it
 * reports what it removed. A small registry defines which targets exist, and issues are flattened
 * to strings so that kind, ids and message are compared together. A table drives the list-level
 * function; further tests go up through one profile, a list of profiles and finally parsing text
 * with validation built in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/input/binds_profiles_file.h"
#include "brindle/input/binds_profiles_text.h"
#include "brindle/input/binds_validation.h"

namespace {

// Known targets are buttons 3 and 4, 1D axis 0 and 2D axis 1. The tests use other ids, such as 9,
// for missing targets, so adding an action here can change their outcome.
ActionRegistry registry()
{
    ActionRegistry r;
    r.add_button_action(3, "Y", "Pad buttons", 0);
    r.add_button_action(4, "Black", "Pad buttons", 0);
    r.add_axis_1d_action(0, "Left trigger", "Sticks", 0);
    r.add_axis_2d_action(1, "Right stick", "Sticks", 0);
    return r;
}

// Gives kind, profile id, source, target and message in that order, for example "0 77 12 9 removed
// missing action bind: source 12 target 9".
std::vector<std::string> described(const std::vector<BindsIssue>& issues)
{
    std::vector<std::string> out;
    for (const BindsIssue& issue : issues)
        out.push_back(std::to_string(issue.kind) + " " + std::to_string(issue.profile_id) + " " +
                      std::to_string(issue.source) + " " + std::to_string(issue.target) + " " +
                      issue.message);
    return out;
}

// Works for the three bind types because each has a code member. It shows which binds survived and
// in what order, but not their targets or shaping.
template <typename Bind>
std::vector<std::int32_t> codes(const std::vector<Bind>& binds)
{
    std::vector<std::int32_t> out;
    for (const Bind& bind : binds)
        out.push_back(bind.code);
    return out;
}

TEST(BindsValidation, Table)
{
    // Each row gives the three input lists, the issues expected in order, and the source codes
    // left in each list.
    struct Case {
        const char* what;
        std::vector<ButtonBind> buttons;
        std::vector<Axis1dBind> axes_1d;
        std::vector<Axis2dBind> axes_2d;
        std::vector<std::string> issues;
        std::vector<std::int32_t> kept_buttons, kept_1d, kept_2d;
    };
    // Issue kinds 0 to 2 are missing targets for button, 1D and 2D; 3 to 5 are duplicates in the
    // same order. The first of equal binds stays, so 12, 11, 12 becomes 12, 11. Scales 0.5 and
    // 0.5000004 count as equal while 0.6 doesn't, which leaves two binds with code 1. An unknown
    // bind given twice is reported as missing both times, never as a duplicate.
    const Case cases[] = {
        {"all known",
         {{12, 3}, {13, 4}},
         {{0, 0, 1.0f, 0.0f}},
         {{0, 1, 1.0f, 1.0f, 0.0f}},
         {},
         {12, 13},
         {0},
         {0}},
        {"missing action",
         {{12, 3}, {12, 9}, {14, 4}},
         {},
         {},
         {"0 77 12 9 removed missing action bind: source 12 target 9"},
         {12, 14},
         {},
         {}},
        {"missing 1d axis",
         {},
         {{1, 2, 0.5f, 0.0f}},
         {},
         {"1 77 1 2 removed missing 1d axis bind: source 1 target 2"},
         {},
         {},
         {}},
        {"missing 2d axis",
         {},
         {},
         {{5, 9, 1.0f, 1.0f, 0.0f}},
         {"2 77 5 9 removed missing 2d axis bind: source 5 target 9"},
         {},
         {},
         {}},
        {"duplicate button",
         {{12, 3}, {11, 3}, {12, 3}},
         {},
         {},
         {"3 77 12 3 removed duplicate button bind: source 12 target 3"},
         {12, 11},
         {},
         {}},
        {"duplicate 1d within the tolerance",
         {},
         {{1, 0, 0.5f, 0.1f}, {1, 0, 0.5000004f, 0.1f}, {1, 0, 0.6f, 0.1f}},
         {},
         {"4 77 1 0 removed duplicate 1d axis bind: source 1 target 0"},
         {},
         {1, 1},
         {}},
        {"duplicate 2d",
         {},
         {},
         {{-2, 1, 1.0f, 2.0f, 0.0f}, {-2, 1, 1.0f, 2.0f, 0.0f}},
         {"5 77 -2 1 removed duplicate 2d axis bind: source -2 target 1"},
         {},
         {},
         {-2}},
        {"missing is reported before duplicate",
         {{7, 8}, {7, 8}},
         {},
         {},
         {"0 77 7 8 removed missing action bind: source 7 target 8",
          "0 77 7 8 removed missing action bind: source 7 target 8"},
         {},
         {},
         {}},
        {"buttons, then 1D, then 2D",
         {{1, 9}},
         {{2, 9, 1.0f, 0.0f}},
         {{3, 9, 1.0f, 1.0f, 0.0f}},
         {"0 77 1 9 removed missing action bind: source 1 target 9",
          "1 77 2 9 removed missing 1d axis bind: source 2 target 9",
          "2 77 3 9 removed missing 2d axis bind: source 3 target 9"},
         {},
         {},
         {}},
    };
    const ActionRegistry known = registry();
    for (const Case& c : cases) {
        // Validation edits the lists in place, so it works on copies and the table row stays as
        // written.
        std::vector<ButtonBind> buttons = c.buttons;
        std::vector<Axis1dBind> axes_1d = c.axes_1d;
        std::vector<Axis2dBind> axes_2d = c.axes_2d;
        const std::vector<BindsIssue> issues = validate_bind_lists(77, buttons, axes_1d, axes_2d, known);
        EXPECT_EQ(described(issues), c.issues) << c.what;
        EXPECT_EQ(codes(buttons), c.kept_buttons) << c.what;
        EXPECT_EQ(codes(axes_1d), c.kept_1d) << c.what;
        EXPECT_EQ(codes(axes_2d), c.kept_2d) << c.what;
    }
}

// Removing binds must also update the lookups by action, input and axis, not just the lists.
TEST(BindsValidation, ProfileIsRebuiltWithItsIndexes)
{
    BindsProfile profile(5, "P");
    profile.add_button_bind({1, 3});
    profile.add_button_bind({2, 9});
    profile.add_button_bind({3, 3});
    profile.add_axis_2d_bind({0, 2, 1.0f, 1.0f, 0.0f});
    const std::vector<BindsIssue> issues = validate_binds_profile(profile, registry());
    EXPECT_EQ(described(issues), (std::vector<std::string>{
                                     "0 5 2 9 removed missing action bind: source 2 target 9",
                                     "2 5 0 2 removed missing 2d axis bind: source 0 target 2",
                                 }));
    EXPECT_EQ(profile.id, 5);
    EXPECT_EQ(profile.name, "P");
    // The bind from input 2 sat between these two; both neighbours must still be found, in their
    // old order.
    EXPECT_EQ(codes(profile.inputs_for_action(3)), (std::vector<std::int32_t>{1, 3}));
    EXPECT_TRUE(profile.inputs_for_action(9).empty());
    EXPECT_TRUE(profile.actions_for_input(2).empty());
    EXPECT_TRUE(profile.binds_for_axis_2d(2).empty());
}

// Both profiles use source 4 and target 6, so the profile id and kind tell the issues apart. Kind
// 1 comes before kind 0, which shows that issues follow profile order and aren't sorted by kind.
TEST(BindsValidation, AllProfilesInOrder)
{
    std::vector<BindsProfile> profiles;
    profiles.emplace_back(1, "A");
    profiles.emplace_back(2, "B");
    profiles[0].add_axis_1d_bind({4, 6, 1.0f, 0.0f});
    profiles[1].add_button_bind({4, 6});
    EXPECT_EQ(described(validate_all_binds_profiles(profiles, registry())),
              (std::vector<std::string>{
                  "1 1 4 6 removed missing 1d axis bind: source 4 target 6",
                  "0 2 4 6 removed missing action bind: source 4 target 6",
              }));
}

TEST(BindsValidation, ParsedTextIsValidated)
{
    const char* text =
        "(binds_profiles (profile (id 5) (name \"A\")\n"
        "  (button_binds (bind (device_button 1) (action 3)) (bind (device_button 1) (action 3))\n"
        "                (bind (device_button 2) (action 40)))))\n";
    const BindsProfilesLoad load = parse_binds_profiles_text(text, registry(), kBindsProfilesRootName);
    ASSERT_TRUE(load.ok);
    // The reader already dropped the repeated bind; only the unknown action is an issue.
    EXPECT_EQ(described(load.issues),
              std::vector<std::string>{"0 5 2 40 removed missing action bind: source 2 target 40"});
    ASSERT_EQ(load.profiles.size(), 1u);
    EXPECT_EQ(codes(load.profiles[0].button_binds()), std::vector<std::int32_t>{1});

    // Text that can't be parsed yields no profiles to validate, so the failure shows in ok and not
    // as an issue.
    const BindsProfilesLoad broken =
        parse_binds_profiles_text("(binds_profiles", registry(), kBindsProfilesRootName);
    EXPECT_FALSE(broken.ok);
    EXPECT_TRUE(broken.issues.empty());
}

} // namespace
