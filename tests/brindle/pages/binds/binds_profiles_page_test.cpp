#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/pages/binds/binds_pages_fixture.h"
#include "brindle/pages/binds/binds_profile_page.h"
#include "brindle/pages/binds/binds_profiles_page.h"
#include "brindle/pages/lists/paged_list_state.h"
#include "brindle/pages/page_context.h"

namespace {

constexpr std::uint32_t kListCount = 1501;
constexpr std::uint32_t kListPageLabel = 1503;
constexpr std::uint32_t kListFirstRow = 1520;
constexpr std::uint32_t kListBack = 1530;

class BindsProfilesPage : public brindle_test::BindsPages {
protected:
    std::vector<std::string> loaded_names()
    {
        std::vector<std::string> names;
        for (const BindsProfile& profile : ctx().settings.binds_profiles)
            names.push_back(profile.name);
        return names;
    }
    // Types into the search field as its edit would, then rebuilds.
    void search(const std::string& text)
    {
        auto* state = static_cast<ProfileListPageState*>(ctx().pages.stack.back().state);
        state->search_text = text;
        frame();
    }
};

TEST_F(BindsProfilesPage, NoProfilesShowsOnlyTheCreationRow)
{
    open(kBindsProfilesPageId);
    EXPECT_EQ(label(1500), "Binds Profiles");
    EXPECT_EQ(label(kListCount), "0 profiles");
    EXPECT_EQ(label(kListPageLabel), "Page 1 / 1");
    EXPECT_EQ(widget(1502).placeholder, std::string("Search binds profiles..."));
    EXPECT_EQ(widget(1502).edit_max_len, 48);
    EXPECT_EQ(slot_labels(kListFirstRow), (std::vector<std::string>{"New Binds Profile", "", "", ""}));
    EXPECT_EQ(help(kListFirstRow), "Create a new binds profile.");
    EXPECT_EQ(widget(kListFirstRow).kind, 6);
    EXPECT_EQ(widget(kListFirstRow + 1).kind, 0);
    EXPECT_EQ(ui().focus, kListFirstRow);
    EXPECT_EQ(label(kListBack), "Back");
}

TEST_F(BindsProfilesPage, CreationTakesTheSmallestFreeNumberAndOpensTheEmptyProfile)
{
    add_profile(brindle_test::binds_profile_with(11, "Binds 1"));
    add_profile(brindle_test::binds_profile_with(13, "Binds 3"));
    add_profile(brindle_test::binds_profile_with(14, "binds 2"));
    open(kBindsProfilesPageId, 7);
    EXPECT_EQ(label(kListCount), "3 profiles");
    activate(kListFirstRow);

    const BindsProfile& made = ctx().settings.binds_profiles.back();
    EXPECT_EQ(made.name, "Binds 2"); // bytes: "binds 2" does not take it
    EXPECT_GE(made.id, 10000000);
    EXPECT_LE(made.id, 99999999);
    EXPECT_TRUE(made.button_binds().empty());
    EXPECT_TRUE(made.axis_1d_binds_list().empty());
    EXPECT_TRUE(made.axis_2d_binds_list().empty());
    EXPECT_EQ(ctx().binds_edit.binds_profile_id, made.id);
    EXPECT_EQ(top(), kBindsProfilePageId);
    EXPECT_EQ(top_arg(), 7);
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(stored_profile(made.id).name, "Binds 2");
    EXPECT_TRUE(notes(3).empty());
    EXPECT_TRUE(notes(0).empty());
}

TEST_F(BindsProfilesPage, WithEveryNumberTakenTheSecondPlainNameIsRefusedAndReported)
{
    for (int n = 1; n <= 999; ++n)
        ctx().settings.binds_profiles.push_back(
            brindle_test::binds_profile_with(100 + n, "Binds " + std::to_string(n)));
    open(kBindsProfilesPageId);
    activate(kListFirstRow);
    EXPECT_EQ(ctx().settings.binds_profiles.back().name, "Binds");
    EXPECT_EQ(writes(), 1);
    EXPECT_TRUE(notes(3).empty());

    open(kBindsProfilesPageId);
    activate(kListFirstRow);
    const BindsProfile& second = ctx().settings.binds_profiles.back();
    EXPECT_EQ(second.name, "Binds");
    EXPECT_EQ(ctx().settings.binds_profiles.size(), 1001u);
    EXPECT_EQ(top(), kBindsProfilePageId); // listed and opened all the same
    EXPECT_EQ(ctx().binds_edit.binds_profile_id, second.id);
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(stored_profile(second.id).id, -1);
    EXPECT_EQ(notes(3), (std::vector<std::string>{"Could not save binds profile"}));
}

TEST_F(BindsProfilesPage, SearchFindsNamesInAnyCaseAndRowsOpenTheirWholeListIndex)
{
    add_profile(brindle_test::binds_profile_with(21, "Pad"));
    add_profile(brindle_test::binds_profile_with(22, "Keys"));
    add_profile(brindle_test::binds_profile_with(23, "Binds 2"));
    open(kBindsProfilesPageId, 4);
    search("binds 2");
    EXPECT_EQ(slot_labels(kListFirstRow), (std::vector<std::string>{"Binds 2", "", "", ""}));
    EXPECT_EQ(widget(kListFirstRow).on_activate.value, 2);
    activate(kListFirstRow);
    EXPECT_EQ(ctx().binds_edit.binds_profile_id, 23);
    EXPECT_EQ(top(), kBindsProfilePageId);
    EXPECT_EQ(top_arg(), 4);
}

TEST_F(BindsProfilesPage, CreatingFromAFilteredListShowsTheFilterAgainOnReturn)
{
    add_profile(brindle_test::binds_profile_with(21, "Pad"));
    open(kBindsProfilesPageId);
    search("new");
    EXPECT_EQ(slot_labels(kListFirstRow), (std::vector<std::string>{"New Binds Profile", "", "", ""}));
    activate(kListFirstRow);
    ASSERT_EQ(top(), kBindsProfilePageId);
    activate(1630); // Back
    EXPECT_EQ(top(), kBindsProfilesPageId);
    EXPECT_EQ(label(kListCount), "2 profiles");
    EXPECT_EQ(slot_labels(kListFirstRow), (std::vector<std::string>{"New Binds Profile", "", "", ""}));
    search("");
    EXPECT_EQ(slot_labels(kListFirstRow),
              (std::vector<std::string>{"New Binds Profile", "Pad", "Binds 1", ""}));
}

// The labels point into the loaded list, which the creation moves; under ASan a label
// read before the next rebuild would be caught.
TEST_F(BindsProfilesPage, CreationThroughTheMachineryRebuildsBeforeAnyLabelIsRead)
{
    for (int n = 0; n < 3; ++n)
        add_profile(brindle_test::binds_profile_with(31 + n, "A long profile name past any short string " +
                                                                 std::to_string(n)));
    ctx().settings.binds_profiles.shrink_to_fit();
    open(kBindsProfilesPageId);
    ASSERT_EQ(ui().focus, kListFirstRow);
    frame(brindle_test::page_inputs({"confirm"}));
    frame();
    EXPECT_EQ(top(), kBindsProfilePageId);
    ASSERT_EQ(ctx().settings.binds_profiles.size(), 4u);
    EXPECT_EQ(label(1601), "Binds 1");
    activate(1630);
    EXPECT_EQ(slot_labels(kListFirstRow),
              (std::vector<std::string>{"New Binds Profile", "A long profile name past any short string 0",
                                        "A long profile name past any short string 1",
                                        "A long profile name past any short string 2"}));
}

TEST_F(BindsProfilesPage, OpenOutsideTheListDoesNothing)
{
    add_profile(brindle_test::binds_profile_with(21, "Pad"));
    open(kBindsProfilesPageId);
    ctx().binds_edit.binds_profile_id = 5;
    for (const std::uint32_t value : {1u, 0xffffffffu}) {
        PageContext context{&ctx(),
                            &ctx().pages,
                            kViewSize,
                            kViewSize,
                            0,
                            kBindsProfilesPageId,
                            ctx().pages.stack.back().state};
        open_binds_profile_row(&context, value);
        EXPECT_EQ(top(), kBindsProfilesPageId);
        EXPECT_EQ(ctx().binds_edit.binds_profile_id, 5);
    }
}

TEST(BindsProfileNames, SmallestFreeNumberByExactBytes)
{
    struct Case {
        std::vector<std::string> names;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{}, "Binds 1"},
        {{"Binds 1", "Binds 3"}, "Binds 2"},
        {{"binds 1", "Binds  1", "Binds 01"}, "Binds 1"},
        {{"Binds 2", "Binds 1"}, "Binds 3"},
    };
    for (const Case& c : cases) {
        std::vector<BindsProfile> profiles;
        for (const std::string& name : c.names)
            profiles.push_back(BindsProfile(1, name));
        EXPECT_EQ(new_binds_profile_name(profiles), c.expected);
    }
}

} // namespace
