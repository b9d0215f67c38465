/*
 * Checks path_stays_inside against real files and symbolic links in a temporary folder. The answer
 * depends on where a path leads once links and ".." are resolved, not on how it is written.
 */
#include "brindle/core/path_stays_inside.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace {

TEST(PathStaysInside, FollowsLinksBeforeDeciding)
{
    qt_test::TempDir dir;
    const std::filesystem::path folder = dir / "folder";
    qt_test::write_file(folder / "a.wav", "x");
    qt_test::write_file(folder / "sub" / "b.wav", "x");
    qt_test::write_file(dir / "outside.wav", "x");
    std::filesystem::create_symlink(folder / "sub" / "b.wav", folder / "inner_link.wav");
    std::filesystem::create_symlink(dir / "outside.wav", folder / "outer_link.wav");
    std::filesystem::create_symlink(folder, dir / "folder_link");

    EXPECT_TRUE(path_stays_inside(folder / "a.wav", folder));
    EXPECT_TRUE(path_stays_inside(folder / "sub" / "b.wav", folder));
    EXPECT_TRUE(path_stays_inside(folder / "inner_link.wav", folder));
    // The file need not exist; its place in the folder is enough.
    EXPECT_TRUE(path_stays_inside(folder / "missing.wav", folder));
    EXPECT_TRUE(path_stays_inside(dir / "folder_link" / "a.wav", folder));
    EXPECT_FALSE(path_stays_inside(folder / "outer_link.wav", folder));
    EXPECT_FALSE(path_stays_inside(folder / ".." / "outside.wav", folder));
    // The folder does not count as inside itself.
    EXPECT_FALSE(path_stays_inside(folder, folder));
    // "folderx" begins with the same letters as "folder", so a plain comparison of text prefixes
    // would wrongly accept it.
    EXPECT_FALSE(path_stays_inside(dir / "folderx" / "a.wav", folder));
}

} // namespace
