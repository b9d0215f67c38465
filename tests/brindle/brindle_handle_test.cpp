/*
 * Covers the life of a BrindleHandle, from the defaults that brindle_create sets to the moves,
 * shutdown and start that follow. A handle owns one context through a raw pointer, so the
 * ownership tests check that a context is neither lost nor shared between two handles. The start
 * tests use a data folder fixture and check that brindle_start adopts the configuration and fills
 * the settings from files on disk.
 */
#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"

#include <gtest/gtest.h>

#include <utility>

#include "brindle/settings/game_settings_file.h"
#include "brindle/settings/top_level_settings_file.h"
#include "brindle/settings/user_profiles_file.h"
#include "brindle/support/data_folder.h"

namespace {

TEST(BrindleHandle, CreationDefaults)
{
    BrindleHandle handle;
    brindle_create(&handle);
    const BrindleContext& c = brindle_context_const(&handle);
    EXPECT_TRUE(c.running);
    EXPECT_EQ(c.page_mode, 0);
    EXPECT_EQ(c.config.app_name, "Brindle");
    EXPECT_EQ(c.config.window_width, 1280);
    EXPECT_EQ(c.config.window_height, 720);
    EXPECT_EQ(c.config.render_width, 1280);
    EXPECT_EQ(c.config.render_height, 720);
    EXPECT_FALSE(c.config.utility_window || c.config.always_on_top);
    EXPECT_TRUE(c.config.resizable && c.config.manage_window_mode && c.config.fps_overlay);
    EXPECT_EQ(c.session.direct_port, 35355u);
    EXPECT_EQ(c.session.direct_host, "127.0.0.1");
    EXPECT_EQ(c.session.max_players, 8);
    EXPECT_EQ(c.session.descriptor.session_phase, "lobby");
    // The pending room carries a descriptor of its own, which has to start in the same phase as
    // the session's.
    EXPECT_EQ(c.session.pending_room.descriptor.session_phase, "lobby");
    EXPECT_EQ(c.session.descriptor.content_revision, 1u);
    // Together these two checks ask for an object without members, not merely for a value without
    // content.
    EXPECT_TRUE(c.session.descriptor.game_config.is_object());
    EXPECT_TRUE(c.session.descriptor.game_config.empty());
    EXPECT_EQ(c.current_screen, "none");
    // In these edit fields -1 stands for nothing selected, since 0 could be a real index.
    EXPECT_EQ(c.binds_edit.binds_profile_id, -1);
    EXPECT_EQ(c.binds_edit.kind, 0);
    EXPECT_EQ(c.binds_edit.action_id, -1);
    EXPECT_EQ(c.binds_edit.bind_index, -1);
    EXPECT_TRUE(c.pages.registry.empty() && c.pages.stack.empty() && c.handlers.empty());
    EXPECT_EQ(c.pages.handlers, nullptr);
    EXPECT_EQ(c.page_ui.focus_color, (PageColour{120, 170, 255, 255}));
    EXPECT_EQ(c.page_ui.mouse_active, 0);
    EXPECT_TRUE(c.settings.user_profiles.empty() && c.settings.binds_profiles.empty() &&
                c.settings.input_settings_profiles.empty() && c.settings.game_settings_profiles.empty() &&
                c.session.players.empty());
    EXPECT_EQ(c.master_gain, 1.0f);
    EXPECT_EQ(c.ui_sounds, nullptr);
}

// The old object must be released, not leaked (the leak checker of the sanitizer build
// catches a leak here) nor left to the new one.
TEST(BrindleHandle, CreateOverAHeldContextReleasesIt)
{
    BrindleHandle handle;
    brindle_create(&handle);
    // This entry marks the first context; finding the list empty after the second create shows
    // that a fresh context took its place.
    brindle_context(&handle).settings.user_profiles.push_back(UserProfile{1, "a"});
    BrindleContext* first = handle.context;
    brindle_create(&handle);
    // Comparing the new pointer with first would prove nothing, since an allocator may hand out a
    // freed address again.
    EXPECT_NE(handle.context, nullptr);
    EXPECT_TRUE(brindle_context(&handle).settings.user_profiles.empty());
    (void)first;
}

TEST(BrindleHandle, MoveIntoItselfKeepsTheContext)
{
    BrindleHandle handle;
    brindle_create(&handle);
    brindle_context(&handle).page_mode = 2;
    BrindleContext* held = handle.context;
    BrindleHandle& same = handle;
    // A move assignment that released its own context before taking the source's would destroy the
    // one it is about to keep.
    handle = std::move(same);
    EXPECT_EQ(handle.context, held);
    EXPECT_EQ(brindle_context(&handle).page_mode, 2);
}

TEST(BrindleHandle, MoveIntoAFullHandleTakesTheOther)
{
    BrindleHandle a;
    BrindleHandle b;
    brindle_create(&a);
    brindle_create(&b);
    BrindleContext* from_b = b.context;
    a = std::move(b);
    EXPECT_EQ(a.context, from_b);
    // The source must end up null, or both destructors would release the same context.
    EXPECT_EQ(b.context, nullptr);
}

TEST(BrindleHandle, ShutdownThenTheDestructor)
{
    BrindleHandle handle;
    brindle_create(&handle);
    brindle_shutdown(&handle);
    // A repeated shutdown must do no harm, and the context outlives it, as the access below needs.
    // The destructor then releases the handle at the end of the scope.
    brindle_shutdown(&handle);
    EXPECT_EQ(brindle_context(&handle).ui_sounds, nullptr);
}

using BrindleStart = brindle_test::DataFolderTest;

TEST_F(BrindleStart, TakesTheConfigurationAndLoadsTheFiles)
{
    // The files are written before the handle exists, so the values found after start can only
    // have come from disk.
    UserProfile user{3, "u"};
    ASSERT_TRUE(save_user_profiles(user));
    GameSettingsProfile game;
    game.id = 4;
    game.name = "g";
    ASSERT_TRUE(game.save());
    SettingsStore top;
    top.set_float("volume", 1.0f);
    ASSERT_TRUE(save_top_level_settings(top));

    BrindleHandle handle;
    brindle_create(&handle);
    BrindleStartConfig config;
    config.data_dir = data().string();
    // Only feature_b is set: feature_any has to follow from it, while feature_mods stays off.
    config.feature_b = true;
    config.app_name = "Test";
    EXPECT_TRUE(brindle_start(&handle, config));
    const BrindleContext& c = brindle_context_const(&handle);
    EXPECT_TRUE(c.config.feature_any);
    EXPECT_FALSE(c.config.feature_mods);
    EXPECT_EQ(brindle_config(&handle).app_name, "Test");
    EXPECT_EQ(c.page_mode, 0);
    EXPECT_EQ(c.settings.user_profiles, std::vector<UserProfile>{user});
    ASSERT_EQ(c.settings.game_settings_profiles.size(), 1u);
    EXPECT_EQ(c.settings.game_settings_profiles[0].name, "g");
    // The fallback of 0.5 differs from the stored 1.0, so a key that was not loaded would fail the
    // check.
    EXPECT_EQ(c.settings.top_level.get_float("volume", 0.5f), 1.0f);
}

TEST_F(BrindleStart, MissingDataFolderIsCreated)
{
    BrindleHandle handle;
    brindle_create(&handle);
    BrindleStartConfig config;
    config.data_dir = data().string();
    // Start succeeds without any profile files: it creates the folders and leaves the user list
    // empty.
    EXPECT_TRUE(brindle_start(&handle, config));
    EXPECT_TRUE(std::filesystem::is_directory(file("settings_profiles")));
    EXPECT_TRUE(std::filesystem::is_directory(file("player_profiles")));
    EXPECT_TRUE(brindle_context(&handle).settings.user_profiles.empty());
}

} // namespace
