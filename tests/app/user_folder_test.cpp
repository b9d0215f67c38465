/*
 * Runs migrate_user_folder_to against real directories under a temporary home and checks the
 * message it returns together with what is left on disk. UserFolders builds the starting state, an
 * empty new folder and no old one; a test then adds files, calls the migration once and compares.
 * The cases differ in which folder holds files, in what else sits beside the old folder, and in
 * whether a rename can work at all.
 */
#include "app/user_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// A data home with the program's folder (as SDL leaves it: present and empty) and,
// when asked, the older folder holding a save and a log.
struct UserFolders {
    // home has to be declared first: members are initialised in declaration order, the paths below
    // are built from it, and old_folder from old_org.
    qt_test::TempDir home;
    fs::path new_folder = home / "Quarrytide" / "Quarrytide";
    fs::path old_org = home / "GravelStorm";
    fs::path old_folder = old_org / "GravelStorm";

    UserFolders() { fs::create_directories(new_folder); }
    std::string pref() const { return new_folder.string() + "/"; }
    void fill_old(const fs::path& folder) const
    {
        qt_test::write_file(folder / "saves" / "slot1.sexp", "(save (version 1))\n");
        qt_test::write_file(folder / "logs" / "run-20250101-000000.log", "old log\n");
    }
    // A complete move keeps both files' contents and takes away the emptied parent folder along
    // with the old folder itself.
    void expect_moved() const
    {
        EXPECT_EQ(qt_test::read_file(new_folder / "saves" / "slot1.sexp"), "(save (version 1))\n");
        EXPECT_EQ(qt_test::read_file(new_folder / "logs" / "run-20250101-000000.log"), "old log\n");
        EXPECT_FALSE(fs::exists(old_folder));
        EXPECT_FALSE(fs::exists(old_org));
    }
};

TEST(UserFolder, NoOldFolderNoMessage)
{
    UserFolders folders;
    EXPECT_EQ(migrate_user_folder_to(folders.pref()), "");
    EXPECT_TRUE(fs::is_directory(folders.new_folder));
}

TEST(UserFolder, RenamedWhenTheNewOneIsEmpty)
{
    UserFolders folders;
    folders.fill_old(folders.old_folder);
    EXPECT_EQ(migrate_user_folder_to(folders.pref()),
              "user folder: moved " + folders.old_folder.string() + " to " + folders.new_folder.string());
    folders.expect_moved();
}

TEST(UserFolder, OldOrganisationFolderStaysWhenItHoldsMore)
{
    UserFolders folders;
    folders.fill_old(folders.old_folder);
    // One unrelated file beside the old folder keeps the parent non-empty, so the inner folder
    // must go while the parent stays.
    qt_test::write_file(folders.old_org / "Other" / "file", "x");
    EXPECT_EQ(migrate_user_folder_to(folders.pref()),
              "user folder: moved " + folders.old_folder.string() + " to " + folders.new_folder.string());
    EXPECT_FALSE(fs::exists(folders.old_folder));
    EXPECT_TRUE(fs::exists(folders.old_org / "Other" / "file"));
}

TEST(UserFolder, LeftAloneWhenBothHoldFiles)
{
    UserFolders folders;
    folders.fill_old(folders.old_folder);
    // A single log makes the new folder count as in use. Nothing is merged then, not even saves,
    // which exist on the old side alone.
    qt_test::write_file(folders.new_folder / "logs" / "run-20260101-000000.log", "new log\n");
    EXPECT_EQ(migrate_user_folder_to(folders.pref()), "user folder: " + folders.old_folder.string() +
                                                          " and " + folders.new_folder.string() +
                                                          " both hold files; the old one is left as it is");
    EXPECT_EQ(qt_test::read_file(folders.old_folder / "saves" / "slot1.sexp"), "(save (version 1))\n");
    EXPECT_FALSE(fs::exists(folders.new_folder / "saves"));
    EXPECT_EQ(qt_test::read_file(folders.new_folder / "logs" / "run-20260101-000000.log"), "new log\n");
}

TEST(UserFolder, CopiedAcrossFileSystems)
{
    // The older organisation folder lives on another file system, so the rename fails
    // and the move falls back to a copy.
    const fs::path shm = "/dev/shm";
    UserFolders folders;
    struct stat home_stat {};
    struct stat shm_stat {};
    // Differing st_dev values show that there are two file systems. The skip comes before anything
    // is written under /dev/shm, so it leaves nothing to clean up.
    if (stat(shm.c_str(), &shm_stat) != 0 || stat(folders.home.path().c_str(), &home_stat) != 0 ||
        home_stat.st_dev == shm_stat.st_dev)
        GTEST_SKIP() << "no second file system to copy across";
    const fs::path elsewhere = shm / ("quarrytide-test-" + folders.home.path().filename().string());
    fs::create_directories(elsewhere / "GravelStorm");
    // The link puts the other file system behind old_org, so the path handed around and the
    // expected message stay the same as for a plain rename.
    fs::create_directory_symlink(elsewhere, folders.old_org);
    folders.fill_old(folders.old_folder);

    EXPECT_EQ(migrate_user_folder_to(folders.pref()),
              "user folder: moved " + folders.old_folder.string() + " to " + folders.new_folder.string());
    EXPECT_EQ(qt_test::read_file(folders.new_folder / "saves" / "slot1.sexp"), "(save (version 1))\n");
    EXPECT_EQ(qt_test::read_file(folders.new_folder / "logs" / "run-20250101-000000.log"), "old log\n");
    EXPECT_FALSE(fs::exists(elsewhere / "GravelStorm"));
    // This directory lies outside home, so the test has to remove it itself.
    fs::remove_all(elsewhere);
}

} // namespace
