#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/whole_file_write.h"
#include "support/test_support.h"

namespace {

std::vector<std::string> names_in(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(WriteFileWhole, CreatesParentsAndLeavesNoTemporary)
{
    qt_test::TempDir dir;
    const std::filesystem::path path = dir / "a" / "b" / "settings.lisp";
    std::string error;
    ASSERT_TRUE(write_file_whole(path.string(), "(volume 0.5)\n", error)) << error;
    EXPECT_EQ(qt_test::read_file(path), "(volume 0.5)\n");
    EXPECT_EQ(names_in(path.parent_path()), std::vector<std::string>{"settings.lisp"});
}

TEST(WriteFileWhole, ReplacesOldFile)
{
    qt_test::TempDir dir;
    const std::filesystem::path path = dir / "f";
    qt_test::write_file(path, "old contents that are longer");
    std::string error;
    ASSERT_TRUE(write_file_whole(path.string(), "new", error)) << error;
    EXPECT_EQ(qt_test::read_file(path), "new");
}

TEST(WriteFileWhole, FailureKeepsOldFileAndSaysWhy)
{
    qt_test::TempDir dir;
    // A folder in place of the file: the rename fails, the folder stays.
    const std::filesystem::path path = dir / "taken";
    std::filesystem::create_directories(path / "inside");
    std::string error;
    EXPECT_FALSE(write_file_whole(path.string(), "x", error));
    EXPECT_EQ(error.rfind("can't write " + path.string() + ": ", 0), 0u) << error;
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"taken"});
}

TEST(WriteFileWhole, ParentIsAFile)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "plain", "x");
    std::string error;
    EXPECT_FALSE(write_file_whole((dir / "plain" / "child").string(), "y", error));
    EXPECT_EQ(error.rfind("can't write ", 0), 0u);
    EXPECT_EQ(qt_test::read_file(dir / "plain"), "x");
}

TEST(WriteFileWhole, RacingWritersEachLeaveOneWholeFile)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "shared").string();
    const std::string a(1 << 20, 'a');
    const std::string b(1 << 20, 'b');
    std::vector<std::thread> writers;
    for (int i = 0; i < 8; ++i) {
        writers.emplace_back([&, i] {
            std::string error;
            for (int n = 0; n < 10; ++n)
                EXPECT_TRUE(write_file_whole(path, i % 2 ? a : b, error)) << error;
        });
    }
    for (std::thread& t : writers)
        t.join();
    const std::string got = qt_test::read_file(path);
    EXPECT_TRUE(got == a || got == b);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"shared"});
}

// The writer that leaves the flush to one later sync of the folder writes as the other does:
// parents made, the old file replaced, a failure that keeps what stood there and says why, no
// temporary left.
TEST(WriteFileWholeUnsynced, WritesAsTheSyncedWriterDoes)
{
    qt_test::TempDir dir;
    const std::filesystem::path path = dir / "a" / "b" / "core.pack";
    std::string error;
    ASSERT_TRUE(write_file_whole_unsynced(path.string(), "old and longer", error)) << error;
    ASSERT_TRUE(write_file_whole_unsynced(path.string(), "new", error)) << error;
    EXPECT_EQ(qt_test::read_file(path), "new");
    EXPECT_EQ(names_in(path.parent_path()), std::vector<std::string>{"core.pack"});

    const std::filesystem::path taken = dir / "taken";
    std::filesystem::create_directories(taken / "inside");
    EXPECT_FALSE(write_file_whole_unsynced(taken.string(), "x", error));
    EXPECT_EQ(error.rfind("can't write " + taken.string() + ": ", 0), 0u) << error;
    EXPECT_TRUE(std::filesystem::is_directory(taken / "inside"));
    qt_test::write_file(dir / "plain", "x");
    EXPECT_FALSE(write_file_whole_unsynced((dir / "plain" / "child").string(), "y", error));
    EXPECT_EQ(error.rfind("can't write ", 0), 0u);
    EXPECT_EQ(names_in(dir.path()).size(), 3u);
}

TEST(SyncFileSystem, SyncsAFolderAndSaysWhyNot)
{
    qt_test::TempDir dir;
    std::string error;
    EXPECT_TRUE(sync_file_system(dir.path().string(), error)) << error;
    const std::string missing = (dir / "missing").string();
    EXPECT_FALSE(sync_file_system(missing, error));
    EXPECT_EQ(error, "can't sync " + missing + ": No such file or directory");
    qt_test::write_file(dir / "file", "x");
    EXPECT_FALSE(sync_file_system((dir / "file").string(), error));
    EXPECT_EQ(error, "can't sync " + (dir / "file").string() + ": Not a directory");
}

TEST(IsTemporaryFor, Names)
{
    struct Case {
        const char* name;
        bool expected;
    };
    const Case cases[] = {
        {"core.pack.123-0.tmp", true}, {"core.pack.1-99.tmp", true}, {"core.pack.tmp", false},
        {"core.pack.12.tmp", false},   {"core.pack.a-1.tmp", false}, {"core.pack.1-.tmp", false},
        {"other.pack.1-2.tmp", false}, {"core.pack", false},         {"core.pack.1-2.tmpx", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_temporary_for(c.name, "core.pack"), c.expected) << c.name;
}

} // namespace
