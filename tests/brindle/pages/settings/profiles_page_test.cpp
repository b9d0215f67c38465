/*
 * Tests the profiles list page: its count, paging, search, and the rows that open or create a
 * profile. Each test stores a list in both the file and the loaded settings, opens the page for a
 * player index, and runs row actions. Creating adds a profile to both places, gives it to the
 * player and opens the Profiles settings page with the same player index. Opening an existing row
 * follows the same path without adding anything. The page id maps are shared between tests and are
 * cleared around each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/pages/lists/paged_list_state.h"
#include "brindle/pages/settings/profiles_page.h"
#include "brindle/pages/settings/settings_list_page.h"
#include "brindle/pages/settings/settings_page_state.h"
#include "brindle/pages/support/builtin_page_host.h"
#include "brindle/settings/user_profiles_file.h"

namespace {

// Profile i of a stored list gets this id plus i, so a test can work out the expected id from the
// position.
constexpr std::int32_t kProfilesTestFirstId = 20000000;

// Names that the file's quoting has to carry: a quote, a parenthesis, a backslash, a
// line feed and UTF-8.
const std::vector<std::string> kAwkwardNames = {
    "Quote \"q\"",
    "Paren )",
    "Back\\slash",
    "Line\nfeed",
    "\xc3\x9cnic\xc3\xb6"
    "de \xe5\x90\x8d",
    "Plain",
    "Other",
    "Newt",
    "Ninth",
};

class ProfilesPage : public brindle_test::BuiltinPageHost {
protected:
    // These maps are reached through free functions and not through the context, so entries left
    // by one test would still be there for the next.
    void SetUp() override
    {
        BuiltinPageHost::SetUp();
        category_page_ids().clear();
        page_categories().clear();
    }
    void TearDown() override
    {
        category_page_ids().clear();
        page_categories().clear();
        BuiltinPageHost::TearDown();
    }
    // The stored and loaded profiles become exactly these names.
    void store_profiles(const std::vector<std::string>& names)
    {
        std::vector<UserProfile> profiles;
        // The three -1 values mean that the profile remembers no other profiles, so nothing
        // carries over from them when a player takes it.
        for (std::size_t i = 0; i < names.size(); ++i)
            profiles.push_back({kProfilesTestFirstId + static_cast<std::int32_t>(i), names[i], -1, -1, -1});
        ASSERT_TRUE(write_user_profiles(profiles));
        ctx().settings.user_profiles = profiles;
    }
    ProfileListPageState& state() { return top_state<ProfileListPageState>(); }
    // Writes the query straight into the page state; the rows follow in the frame drawn after it.
    void search(const std::string& text)
    {
        state().search_text = text;
        frame();
    }
    // Slots without a row have kind 0 and are left out, so a short or empty result means fewer
    // matches than the four slots.
    std::vector<std::string> row_labels()
    {
        std::vector<std::string> out;
        for (std::uint32_t id = 1420; id < 1424; ++id)
            if (widget(id).kind != 0)
                out.push_back(label(id));
        return out;
    }
    std::vector<std::string> stored_names()
    {
        std::vector<std::string> out;
        for (const UserProfile& profile : read_user_profiles())
            out.push_back(profile.name);
        return out;
    }
    std::vector<std::string> loaded_names()
    {
        std::vector<std::string> out;
        for (const UserProfile& profile : ctx().settings.user_profiles)
            out.push_back(profile.name);
        return out;
    }
    // Takes the action from the first slot, so the page must be showing its creation row there:
    // first page, and no search that hides it.
    void create() { call(ctx().handlers.size() == 0 ? 0 : widget(1420).on_activate.arg, 0); }
};

TEST_F(ProfilesPage, CountsPagesAndCreatesAcrossListSizes)
{
    struct Case {
        std::size_t profiles;
        std::string count;
        std::string page;
    };
    // The creation row takes a slot too, so pages are counted from profiles + 1 at four to a page.
    // Three profiles give 4 rows and one page, four give 5 rows and two pages, nine give 10 rows
    // and three.
    const std::vector<Case> cases = {
        {0, "0 profiles", "Page 1 / 1"}, {1, "1 profile", "Page 1 / 1"},  {2, "2 profiles", "Page 1 / 1"},
        {3, "3 profiles", "Page 1 / 1"}, {4, "4 profiles", "Page 1 / 2"}, {5, "5 profiles", "Page 1 / 2"},
        {9, "9 profiles", "Page 1 / 3"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> names(kAwkwardNames.begin(),
                                             kAwkwardNames.begin() + static_cast<std::ptrdiff_t>(c.profiles));
        // Each case stores its own list again, so the profile created in the case before does not
        // count.
        store_profiles(names);
        open(kProfilesPage, 0);
        EXPECT_EQ(label(1400), "Profiles");
        EXPECT_EQ(label(1401), c.count);
        EXPECT_EQ(label(1403), c.page);
        EXPECT_EQ(std::string(widget(1402).placeholder), "Search profiles...");
        EXPECT_EQ(label(1420), "New Profile");
        EXPECT_EQ(help(1420), "Create a new profile.");
        EXPECT_EQ(widget(1420).kind, 6);
        EXPECT_EQ(ui().focus, 1420u);
        // The creation row fills slot 1420, so the first profile is in 1421, yet its action
        // carries 0: the value is the position in the profile list, not the slot.
        if (c.profiles > 0) {
            EXPECT_EQ(label(1421), names[0]);
            EXPECT_EQ(action(widget(1421).on_activate)[2], 0);
        }

        create();
        std::vector<std::string> want = names;
        // None of the stored names has the form "Profile n", so the first number is free in every
        // case.
        want.push_back("Profile 1");
        EXPECT_EQ(loaded_names(), want) << c.profiles;
        EXPECT_EQ(stored_names(), want) << c.profiles;
        EXPECT_TRUE(notes(3).empty());
    }
}

TEST_F(ProfilesPage, TheNewNameTakesTheSmallestFreeNumberByExactBytes)
{
    // 1 and 2 are taken, in whatever order they are listed. "profile 3" differs in its first
    // letter, so 3 is still free.
    store_profiles({"Profile 2", "profile 3", "Profile 1", "Profile 4 "});
    open(kProfilesPage, 0);
    create();
    EXPECT_EQ(ctx().settings.user_profiles.back().name, "Profile 3");
    const UserProfile& made = ctx().settings.user_profiles.back();
    EXPECT_GE(made.id, 10000000);
    EXPECT_LE(made.id, 99999999);
    // It remembered nothing, so opening it for the player fills in the player's defaults.
    EXPECT_EQ(ctx().session.players[0].user_profile_id, made.id);
    EXPECT_EQ(made.last_binds_profile, ctx().session.players[0].binds_profile_id);
}

TEST_F(ProfilesPage, AllNumbersTakenGiveProfileAndTheSecondIsRefused)
{
    std::vector<std::string> names;
    // Takes every number from 1 to 999, which leaves the plain "Profile" as the name to fall back
    // on.
    for (int n = 1; n <= 999; ++n)
        names.push_back("Profile " + std::to_string(n));
    store_profiles(names);
    open(kProfilesPage, 0);
    EXPECT_EQ(label(1401), "999 profiles");
    // 999 profiles and the creation row make 1000 rows, and 1000 / 4 = 250.
    EXPECT_EQ(label(1403), "Page 1 / 250");
    create();
    EXPECT_EQ(ctx().settings.user_profiles.back().name, "Profile");
    EXPECT_TRUE(notes(3).empty());
    // Creating had opened the settings page, so the stack is emptied to start again from the list
    // alone.
    clear_page_stack(ctx().pages);
    open(kProfilesPage, 0);
    create();
    // The loaded list grows to 1001 while the file stays at 1000: the second "Profile" is not
    // saved, but it remains in memory.
    EXPECT_EQ(ctx().settings.user_profiles.size(), 1001u);
    EXPECT_EQ(ctx().settings.user_profiles.back().name, "Profile");
    EXPECT_EQ(notes(3), (std::vector<std::string>{"Could not save profile"}));
    EXPECT_EQ(read_user_profiles().size(), 1000u);
    // Opened all the same.
    EXPECT_EQ(top(), category_page_ids().at("Profiles"));
    EXPECT_EQ(ctx().session.players[0].user_profile_id, ctx().settings.user_profiles.back().id);
}

TEST_F(ProfilesPage, SearchesHideOrShowTheCreationRow)
{
    store_profiles({"Profile 1", "Newt", "Profile 2", "renewal", "Other"});
    open(kProfilesPage, 0);
    // Profile names match on any part and without regard to case, as "renewal" does for "new". The
    // creation row follows its own rule: "new" and "CREATE" bring it up, but "prof" and the
    // partial "crea" do not. An empty query fills the four slots with the creation row and three
    // profiles.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"prof", {"Profile 1", "Profile 2"}},
        {"new", {"New Profile", "Newt", "renewal"}},
        {"CREATE", {"New Profile"}},
        {"crea", {}},
        {"", {"New Profile", "Profile 1", "Newt", "Profile 2"}},
    };
    for (const auto& [query, rows] : cases) {
        search(query);
        EXPECT_EQ(row_labels(), rows) << query;
    }
    // Searched again because the last case cleared the query. With no rows at all the label counts
    // from zero and focus drops to widget 1430.
    search("crea");
    EXPECT_EQ(label(1403), "Page 0 / 0");
    EXPECT_EQ(ui().focus, 1430u);
}

TEST_F(ProfilesPage, CreatingOpensTheProfilesSettingsForThePlayer)
{
    store_profiles({"Profile 1"});
    ctx().refresh_players();
    // A second player is needed, so that the profile can be seen to go to the player in the page's
    // argument and not to player 0.
    ctx().session.players.resize(2);
    ctx().refresh_players();
    open(kProfilesPage, 1);
    create();
    const UserProfile& made = ctx().settings.user_profiles.back();
    EXPECT_EQ(made.name, "Profile 2");
    EXPECT_EQ(top(), category_page_ids().at("Profiles"));
    EXPECT_EQ(top_arg(), 1);
    EXPECT_EQ(ctx().session.players[1].user_profile_id, made.id);
    // The settings page is on the stack but needs a frame before its widgets and state can be
    // read.
    frame();
    EXPECT_EQ(label(400), "Profiles");
    ASSERT_NE(top_state<SettingsPageState>().user_profile, nullptr);
    EXPECT_EQ(top_state<SettingsPageState>().user_profile->id, made.id);
    EXPECT_EQ(top_state<SettingsPageState>().owner_name, "Profile 2");
    press("back");
    EXPECT_EQ(top(), kProfilesPage);
    EXPECT_EQ(label(1401), "2 profiles");
    // The list shows the new profile on return: slot 1420 is the creation row, 1421 is "Profile 1"
    // and 1422 the one just made.
    EXPECT_EQ(label(1422), "Profile 2");
}

TEST_F(ProfilesPage, OpeningARowGivesThePlayerThatProfile)
{
    store_profiles({"First", "Second"});
    ctx().refresh_players();
    open(kProfilesPage, 0);
    // Kept as a copy, because the page is closed and opened again before its last use.
    const PageAction second = widget(1422).on_activate;
    EXPECT_EQ(second.value, 1);
    call(second.arg, 99); // past the list: nothing
    EXPECT_EQ(top(), kProfilesPage);
    call(second.arg, -1);
    EXPECT_EQ(top(), kProfilesPage);
    call(second.arg, 1);
    EXPECT_EQ(top(), category_page_ids().at("Profiles"));
    EXPECT_EQ(ctx().session.players[0].user_profile_id, kProfilesTestFirstId + 1);
    // A player that does not exist changes nothing, and the page opens all the same.
    clear_page_stack(ctx().pages);
    open(kProfilesPage, 7);
    call(second.arg, 0);
    EXPECT_EQ(top(), category_page_ids().at("Profiles"));
    EXPECT_EQ(top_arg(), 7);
    // Player 0 still has the second profile, so the call made for player 7 did not fall back to
    // another player.
    EXPECT_EQ(ctx().session.players[0].user_profile_id, kProfilesTestFirstId + 1);
}

} // namespace
