/*
 * Checks how the project, data, assets, tools and demo folders are worked out from the start
 * config, the BRN_PROJECT_ROOT variable and the current folder. The configured paths and the
 * environment are shared by the whole process, so the fixture resets both after each test.
 */
#include "brindle/core/project_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "brindle/api/brindle_start_config.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Puts the folders back to their defaults and BRN_PROJECT_ROOT back unset.
class ProjectPathsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Unset before configuring again, so the defaults are not worked out from a test's
        // temporary folder.
        unsetenv("BRN_PROJECT_ROOT");
        configure_project_paths(BrindleStartConfig{});
    }
};

TEST_F(ProjectPathsTest, DefaultRootIsTheCurrentFolder)
{
    unsetenv("BRN_PROJECT_ROOT");
    EXPECT_EQ(project_root(), fs::weakly_canonical(fs::current_path()));
    // An empty variable counts the same as one that is not set.
    setenv("BRN_PROJECT_ROOT", "", 1);
    EXPECT_EQ(project_root(), fs::weakly_canonical(fs::current_path()));
    EXPECT_TRUE(project_root().is_absolute());
}

TEST_F(ProjectPathsTest, OnlyTheDataOverride)
{
    qt_test::TempDir dir;
    setenv("BRN_PROJECT_ROOT", dir.path().c_str(), 1);
    BrindleStartConfig config;
    // The folders do not exist, yet ".." is still resolved: user/not/../data becomes user/data.
    config.data_dir = (dir / "user" / "not" / ".." / "data").string();
    configure_project_paths(config);
    // The temporary folder may itself be reached through a link, so the expected root is resolved
    // in the same way.
    const fs::path root = fs::weakly_canonical(dir.path());
    EXPECT_EQ(current_project_root(), root);
    EXPECT_EQ(data_root(), root / "user" / "data");
    EXPECT_EQ(data_path(""), data_root());
    EXPECT_EQ(data_path("a/b.lisp"), root / "user" / "data" / "a" / "b.lisp");
    // The mods folder follows the data override, while assets, tools and demo stay under the root.
    EXPECT_EQ(mods_path(""), root / "user" / "data" / "mods");
    EXPECT_EQ(assets_path("fonts"), root / "src" / "assets" / "fonts");
    EXPECT_EQ(tools_root(), root / "tools");
    EXPECT_EQ(demo_root(), root / "demo");
    EXPECT_EQ(mod_repo_path("x"), root / "tools" / "mod_repo" / "x");
    EXPECT_EQ(demo_mods_path("m"), root / "demo" / "mods" / "m");
    EXPECT_EQ(demo_assets_path("a"), root / "demo" / "assets" / "a");
    // An absolute argument replaces the data root instead of being added to it, and the "." is
    // removed.
    EXPECT_EQ(data_path("/elsewhere/./f"), fs::path("/elsewhere/f"));
}

TEST_F(ProjectPathsTest, OverridesAndTheirRemoval)
{
    BrindleStartConfig config;
    config.root_dir = "/no/such/root/../root";
    config.data_dir = "/no/such/data";
    config.assets_dir = "/no/such/assets";
    config.tools_dir = "/t";
    config.demo_dir = "/d";
    configure_project_paths(config);
    EXPECT_EQ(current_project_root(), fs::path("/no/such/root"));
    EXPECT_EQ(src_root(), fs::path("/no/such/root/src"));
    EXPECT_EQ(data_root(), fs::path("/no/such/data"));
    EXPECT_EQ(assets_path("fonts"), fs::path("/no/such/assets/fonts"));
    EXPECT_EQ(tools_root(), fs::path("/t"));
    EXPECT_EQ(demo_root(), fs::path("/d"));

    // Configuring replaces the earlier overrides as a whole, so an emptied data_dir falls back to
    // the data folder under the configured root.
    config.data_dir.clear();
    configure_project_paths(config);
    EXPECT_EQ(data_root(), fs::path("/no/such/root/data"));
}

} // namespace
