/*
 * Checks that write_text_file stores the given bytes unchanged, replaces an older file completely,
 * and reports a failure to open, write or flush.
 */
#include "extract/text/text_file.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

TEST(WriteTextFile, WritesBytesAsTheyAreAndReplacesTheOldFile)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "a.sexp").string();
    qt_test::write_file(path, std::string(5000, 'z'));
    // The explicit length of 15 keeps the part behind the NUL. The old file was 5000 bytes long,
    // so leftovers would show.
    const std::string text("one\r\ntwo\n\0three", 15);
    ASSERT_TRUE(extract::write_text_file(path, text));
    EXPECT_EQ(qt_test::read_file(path), text);
    ASSERT_TRUE(extract::write_text_file(path, ""));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(WriteTextFile, FailsWithoutAFolderAndOnADiskThatFillsAtTheEnd)
{
    qt_test::TempDir dir;
    EXPECT_FALSE(extract::write_text_file((dir / "none/a.sexp").string(), "x"));
    // A missing folder is an error; it is not created on the way.
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
    // A short text only reaches the device at the flush: that failure must count.
    std::filesystem::create_symlink("/dev/full", dir / "full.sexp");
    EXPECT_FALSE(extract::write_text_file((dir / "full.sexp").string(), "short"));
    // One MiB is more than a usual stream buffer holds, so here the device refuses data before the
    // final flush.
    EXPECT_FALSE(extract::write_text_file((dir / "full.sexp").string(), std::string(1 << 20, 'x')));
}

} // namespace
