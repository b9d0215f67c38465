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
    EXPECT_EQ(config.data_root, framework_data_root());
    for (std::uint8_t flag : config.lead_flags)
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(config.window_width, 1280);
    EXPECT_EQ(config.window_height, 720);
    EXPECT_EQ(config.render_width, 1280);
    EXPECT_EQ(config.render_height, 720);
    EXPECT_EQ(config.mid_flags[2], 1);
    EXPECT_EQ(config.mid_flags[3], 1);
    EXPECT_EQ(config.last_flag, 1);
}

} // namespace
