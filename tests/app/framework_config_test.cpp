/*
 * Checks that the framework's data root comes from an environment variable when one is set and
 * from the preference folder when not, and that the start configuration carries that same root
 * beside fixed window, render and feature values.
 */
#include "app/framework_config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/pref_folder.h"

namespace {

TEST(FrameworkConfig, DataRootFromTheEnvironmentOrThePrefFolder)
{
    unsetenv("GRAVELSTORM_BRINDLE_ROOT");
    EXPECT_EQ(framework_data_root(), pref_folder() + "brindle");

    // A variable set to an empty string still counts as set: the root is then empty and doesn't
    // fall back to the preference folder.
    setenv("GRAVELSTORM_BRINDLE_ROOT", "", 1);
    EXPECT_EQ(framework_data_root(), "");
    setenv("GRAVELSTORM_BRINDLE_ROOT", "/somewhere/else", 1);
    EXPECT_EQ(framework_data_root(), "/somewhere/else");
    unsetenv("GRAVELSTORM_BRINDLE_ROOT");
}

TEST(FrameworkConfig, GameStartConfiguration)
{
    BrindleStartConfig config = game_framework_config();
    EXPECT_EQ(config.app_name, "Quarrytide");
    EXPECT_EQ(config.data_dir, framework_data_root());
    EXPECT_FALSE(config.feature_any || config.feature_mods || config.feature_b || config.feature_c);
    EXPECT_EQ(config.root_dir, "");
    EXPECT_EQ(config.assets_dir, "");
    EXPECT_EQ(config.window_width, 1280);
    EXPECT_EQ(config.window_height, 720);
    EXPECT_EQ(config.render_width, 1280);
    EXPECT_EQ(config.render_height, 720);
    EXPECT_FALSE(config.utility_window);
    EXPECT_FALSE(config.always_on_top);
    EXPECT_TRUE(config.resizable);
    EXPECT_TRUE(config.manage_window_mode);
    EXPECT_TRUE(config.fps_overlay);
}

} // namespace
