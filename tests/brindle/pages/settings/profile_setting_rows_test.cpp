/*
 * Tests the name, reset and delete rows that the profiles category adds to a settings page. A test
 * builds the rows, finds one by key and presses its handler, then compares the page state, the
 * loaded profiles and the stored ones, which have to stay in step. Delete and reset each need five
 * presses, counted in the page state, and a press on one row clears the other's count. Text rows
 * take their input from a buffer that shares the row's index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/pages/settings/profile_setting_rows.h"
#include "brindle/pages/settings/setting_rows.h"
#include "brindle/pages/settings/settings_actions.h"
#include "brindle/pages/settings/settings_rows_fixture.h"
#include "brindle/settings/game_settings_file.h"
#include "brindle/settings/user_profiles_file.h"

namespace {

class ProfileSettingRows : public brindle_test::SettingsRowsTest {
protected:
    // A second stored profile beside player 0's.
    std::int32_t add_profile(const std::string& name)
    {
        UserProfile other;
        other.id = new_profile_id();
        other.name = name;
        // The profile goes into the file as well as the loaded list, because a delete has to take
        // effect in both.
        EXPECT_TRUE(save_user_profiles(other));
        ctx.settings.user_profiles.push_back(other);
        return other.id;
    }
    // Reads the file again rather than the loaded list, so it shows what was really saved.
    std::vector<std::string> stored_names() const
    {
        std::vector<std::string> names;
        for (const UserProfile& p : read_user_profiles())
            names.push_back(p.name);
        return names;
    }
    // Builds first, because a press changes the counter in the state and the label shows it after
    // the next build.
    std::string label(const char* key)
    {
        build();
        return widget(key).label;
    }
};

TEST_F(ProfileSettingRows, TheProfilesPageAddsItsFourRows)
{
    build(kProfilesCategory);
    const std::int32_t owner = item(kOwnerNameKey);
    const std::int32_t name = item(kSettingsProfileNameKey);
    // item() gives -1 for a row that is not there. The test stops here in that case, as the index
    // is later cast to an unsigned type to reach into text_buffers.
    ASSERT_GE(owner, 0);
    EXPECT_EQ(name, owner + 1);
    EXPECT_LT(item(kDeleteProfileKey), item(kResetProfileKey));
    // An ordinary row of the category is still present: the profile rows are added to it and do
    // not replace it.
    EXPECT_GE(item("rows.colour"), 0);
    EXPECT_EQ(value(kOwnerNameKey), SettingValue{std::string("DefaultProfile")});
    EXPECT_EQ(value(kSettingsProfileNameKey), SettingValue{std::string("NewGameSettings")});
    // The edit buffer starts out with the current name, so a commit without typing is a commit of
    // the same name.
    EXPECT_EQ(state().text_buffers[static_cast<std::size_t>(owner)], "DefaultProfile");
    const Widget w = widget(owner);
    EXPECT_EQ(w.kind, kWidgetTextField);
    EXPECT_EQ(w.edit_max_len, 24);
    EXPECT_STREQ(w.hint_text, "For: DefaultProfile | NewGameSettings");
    EXPECT_EQ(widget(name).edit_max_len, 32);
    EXPECT_EQ(label(kResetProfileKey), "Reset Profile (5)");

    ctx.page_mode = 3; // the in-game overlay
    build();
    // In this mode the two destructive rows are gone, while both name rows and the ordinary row
    // stay.
    EXPECT_EQ(item(kResetProfileKey), -1);
    EXPECT_EQ(item(kDeleteProfileKey), -1);
    EXPECT_GE(item(kOwnerNameKey), 0);
    EXPECT_GE(item("rows.colour"), 0);
}

TEST_F(ProfileSettingRows, FivePressesDeleteTheProfile)
{
    const std::int32_t mine = ctx.settings.user_profiles.front().id;
    const std::int32_t other = add_profile("Second");
    build(kProfilesCategory);
    ASSERT_EQ(state().user_profile->id, mine);
    const std::uint32_t remove = g_settings_handler_ids.delete_profile;
    // Presses one to four announce 4, 3, 2 and 1 remaining, and the fifth deletes. The label is
    // read through a rebuild after each press, so the count must also survive that.
    const char* const expected[] = {
        "Delete profile (4 presses remaining)", "Delete profile (3 presses remaining)",
        "Delete profile (2 presses remaining)", "Delete profile (1 presses remaining)"};
    const char* const labels[] = {"Delete Profile (4)", "Delete Profile (3)", "Delete Profile (2)",
                                  "Delete Profile (1)"};
    for (int i = 0; i < 4; ++i) {
        // Cleared before each press, so the comparison sees that press's message alone.
        ctx.notifications.clear();
        press(remove, kDeleteProfileKey);
        EXPECT_EQ(notes(), (std::vector<std::string>{expected[i]}));
        EXPECT_EQ(label(kDeleteProfileKey), labels[i]);
    }
    ctx.notifications.clear();
    press(remove, kDeleteProfileKey);
    EXPECT_EQ(notes(), (std::vector<std::string>{"Profile deleted."}));
    ASSERT_EQ(ctx.settings.user_profiles.size(), 1u);
    EXPECT_EQ(ctx.settings.user_profiles[0].id, other);
    EXPECT_EQ(stored_names(), (std::vector<std::string>{"Second"}));
    // The player was using the deleted profile and has to be moved to one that still exists.
    EXPECT_EQ(ctx.session.players.at(0).user_profile_id, other);
}

TEST_F(ProfileSettingRows, EachRowStartsTheOtherCountAfresh)
{
    // Without a second profile the delete presses would be refused and not counted.
    add_profile("Second");
    build(kProfilesCategory);
    const SettingsHandlerIds& ids = g_settings_handler_ids;
    press(ids.delete_profile, kDeleteProfileKey);
    press(ids.delete_profile, kDeleteProfileKey);
    ctx.notifications.clear();
    // Two delete presses had left three to go. This reset press counts for its own row and puts
    // the delete row back to five.
    press(ids.reset_profile, kResetProfileKey);
    EXPECT_EQ(notes(), (std::vector<std::string>{"Reset profile (4 presses remaining)"}));
    EXPECT_EQ(label(kDeleteProfileKey), "Delete Profile (5)");
    EXPECT_EQ(label(kResetProfileKey), "Reset Profile (4)");
    ctx.notifications.clear();
    press(ids.delete_profile, kDeleteProfileKey);
    // Four remaining shows a fresh count; had the two earlier presses been kept, this would read
    // two.
    EXPECT_EQ(notes(), (std::vector<std::string>{"Delete profile (4 presses remaining)"}));
    EXPECT_EQ(label(kResetProfileKey), "Reset Profile (5)");
}

TEST_F(ProfileSettingRows, TheLastProfileIsNeverDeleted)
{
    build(kProfilesCategory);
    // Six presses go beyond the usual five, so they show that refused presses do not add up to a
    // deletion.
    for (int i = 0; i < 6; ++i)
        press(g_settings_handler_ids.delete_profile, kDeleteProfileKey);
    EXPECT_EQ(notes(), std::vector<std::string>(6, "Cannot delete the last profile."));
    EXPECT_EQ(state().delete_presses, 0);
    build();
    const Widget w = widget(kDeleteProfileKey);
    EXPECT_STREQ(w.label, "Delete Profile (5)");
    EXPECT_EQ(w.bg_color, (PageColour{50, 20, 20, 255}));
    EXPECT_EQ(w.text_color, (PageColour{150, 140, 140, 255}));
    EXPECT_EQ(w.focus_color, (PageColour{120, 90, 90, 255}));
    EXPECT_EQ(w.confirm_sound, 0);
    // The row looks disabled but keeps its handler, which is what lets a press explain why it is
    // refused.
    EXPECT_EQ(w.on_activate.arg, g_settings_handler_ids.delete_profile);
    EXPECT_EQ(read_user_profiles().size(), 1u);
}

TEST_F(ProfileSettingRows, AResetForgetsTheRememberedProfiles)
{
    build(kProfilesCategory);
    const std::int32_t id = state().user_profile->id;
    // The profile must remember some game settings beforehand, or the test could not tell that the
    // reset forgot them. -1 stands for none.
    ASSERT_NE(ctx.find_user_profile(id)->last_game_settings, -1);
    const std::int32_t old_settings = ctx.find_user_profile(id)->last_game_settings;
    state().user_profile->name.clear(); // an empty name becomes "Profile"
    for (int i = 0; i < 5; ++i)
        press(g_settings_handler_ids.reset_profile, kResetProfileKey);
    EXPECT_EQ(notes().back(), "Profile reset to defaults.");
    EXPECT_EQ(state().owner_name, "Profile");
    // The count starts over after the reset, so another one takes five more presses.
    EXPECT_EQ(state().reset_presses, 0);
    const UserProfile stored = find_user_profile(id);
    EXPECT_EQ(stored.name, "Profile");
    EXPECT_EQ(ctx.find_user_profile(id)->name, "Profile");
    // A reset changes the contents of the profile and not its id, so the player keeps pointing at
    // it.
    EXPECT_EQ(ctx.session.players.at(0).user_profile_id, id);
    build();
    EXPECT_NE(state().profile->id, old_settings); // a fresh game-settings profile
}

TEST_F(ProfileSettingRows, RenamesReachTheStoredProfiles)
{
    build(kProfilesCategory);
    const std::uint32_t commit = g_settings_handler_ids.text_commit;
    const std::int32_t owner = item(kOwnerNameKey);
    // The unchanged name and the empty one are both ignored, which shows as an untouched status
    // line.
    for (const char* same : {"DefaultProfile", ""}) {
        state().text_buffers[static_cast<std::size_t>(owner)] = same;
        press(commit, owner);
        EXPECT_TRUE(state().status.empty()) << same;
    }
    state().text_buffers[static_cast<std::size_t>(owner)] = "Ada";
    press(commit, owner);
    EXPECT_EQ(state().status, "Updated player name");
    EXPECT_EQ(stored_names(), (std::vector<std::string>{"Ada"}));
    EXPECT_EQ(ctx.settings.user_profiles[0].name, "Ada");
    // A later save of the player's profiles keeps the new name.
    ctx.set_player_binds_profile(0, ctx.ensure_binds_profile().id);
    // The save just above writes profile data again. An old copy of the name left in memory would
    // undo the rename here.
    EXPECT_EQ(stored_names(), (std::vector<std::string>{"Ada"}));
    build();
    EXPECT_EQ(state().owner_name, "Ada");

    const std::int32_t name = item(kSettingsProfileNameKey);
    // Emptied because it still holds the message of the first rename, which would spoil the check
    // after the empty name.
    state().status.clear();
    state().text_buffers[static_cast<std::size_t>(name)] = "";
    press(commit, name);
    EXPECT_TRUE(state().status.empty());
    state().text_buffers[static_cast<std::size_t>(name)] = "Hard Mode";
    press(commit, name);
    EXPECT_EQ(state().status, "Updated settings profile name");
    EXPECT_EQ(load_game_settings_profile(state().profile->id).name, "Hard Mode");
}

TEST_F(ProfileSettingRows, AFailedDeleteKeepsTheProfile)
{
    add_profile("Second");
    build(kProfilesCategory);
    // Four presses leave one to go, so the fifth, under the limit below, is the one that tries to
    // write.
    for (int i = 0; i < 4; ++i)
        press(g_settings_handler_ids.delete_profile, kDeleteProfileKey);
    ctx.notifications.clear();
    {
        // The limit ends with the block, so it covers just the deleting press.
        const brindle_test::FileSizeLimit limit(8);
        press(g_settings_handler_ids.delete_profile, kDeleteProfileKey);
    }
    EXPECT_EQ(notes(3), (std::vector<std::string>{"Could not delete profile"}));
    EXPECT_EQ(count_notes("Profile deleted."), 0);
    // The loaded list keeps both profiles when the write fails; dropping one there would leave
    // memory and file apart.
    EXPECT_EQ(ctx.settings.user_profiles.size(), 2u);
    EXPECT_EQ(read_user_profiles().size(), 2u);
}

} // namespace
