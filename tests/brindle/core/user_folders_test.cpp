/*
 * Runs the folder set-up and the removal of leftover temporary files on a real data folder, then
 * compares the names found on disk. Whether a temporary is left over depends on the process id in
 * its name, so the last test needs one id that has ended and one still running.
 */
#include "brindle/core/user_folders.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "brindle/support/data_folder.h"

namespace {

using UserFolders = brindle_test::DataFolderTest;

// Compared as a whole vector, so a missing, extra or misplaced name fails; keep the names in
// alphabetical order.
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
    // The blocked name comes before others in the list; ui_layouts below shows that the set-up
    // carries on past it.
    qt_test::write_file(file("logs"), "a file where a folder goes");
    create_user_folders();
    EXPECT_EQ(names_in(data()), kAll);
    EXPECT_TRUE(std::filesystem::is_regular_file(file("logs")));
    EXPECT_EQ(qt_test::read_file(file("settings_profiles/keep.lisp")), "kept");
    EXPECT_TRUE(std::filesystem::is_directory(file("ui_layouts")));
}

TEST_F(UserFolders, StaleTemporariesGoAtStart)
{
    // A child that ends at once yields a real process id that is no longer running. _Exit keeps it
    // from running the exit handlers inherited from the test process.
    const pid_t pid = ::fork();
    if (pid == 0)
        std::_Exit(0);
    // Until it is waited for, an ended child still holds its id and could pass for a live process.
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string dead = std::to_string(pid);
    const std::string live = std::to_string(::getpid());
    create_user_folders();
    qt_test::write_file(file("settings_profiles/game_settings.lisp." + dead + "-3.tmp"), "half");
    qt_test::write_file(file("binds_profiles/default.lisp." + live + "-0.tmp"), "in flight");
    qt_test::write_file(file("top." + dead + "-0.tmp"), "half");
    remove_stale_user_temporaries();
    EXPECT_EQ(names_in(file("settings_profiles")), std::vector<std::string>{});
    EXPECT_EQ(names_in(file("binds_profiles")), std::vector<std::string>{"default.lisp." + live + "-0.tmp"});
    // The leftover directly in the data folder is gone too, not just the one in a subfolder.
    EXPECT_EQ(names_in(data()), kAll);
}

} // namespace
