/*
 * Runs create_user_folders on an empty data folder and on one already in use, with the paths set
 * by the DataFolderTest fixture.
 */
#include "brindle/user_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/support/data_folder.h"

namespace {

using UserFolders = brindle_test::DataFolderTest;

// In sorted order, since names_in sorts what it finds.
const std::vector<std::string> kAll = {
    "binds_profiles", "cache", "logs", "mods", "player_profiles", "saves", "settings_profiles", "ui_layouts"};

TEST_F(UserFolders, CreatesTheDataFolderAndEverySubfolder)
{
    create_user_folders();
    EXPECT_EQ(names_in(data()), kAll);
}

TEST_F(UserFolders, LeavesWhatIsThereAndSkipsAFileInTheWay)
{
    qt_test::write_file(file("settings_profiles/keep.lisp"), "kept");
    qt_test::write_file(file("logs"), "a file where a folder goes");
    create_user_folders();
    // names_in lists files as well as folders, so the "logs" file still counts; the checks below
    // tell the two kinds apart.
    EXPECT_EQ(names_in(data()), kAll);
    EXPECT_TRUE(std::filesystem::is_regular_file(file("logs")));
    EXPECT_EQ(qt_test::read_file(file("settings_profiles/keep.lisp")), "kept");
    EXPECT_TRUE(std::filesystem::is_directory(file("ui_layouts")));
}

} // namespace
