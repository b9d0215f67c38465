/*
 * Checks the writer of extracted files against real folders: what it creates, which names it
 * refuses and how it reports a target that can't be written. A refusal and a failure are separate
 * results, each with its own error text, and a refusal must come before anything is made on disk.
 */
#include "setup/extract_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace fs = std::filesystem;

TEST(ExtractWrite, WritesInPlaceAfterMakingTheFolders)
{
    qt_test::TempDir dir;
    const std::string out = dir.path().string();
    // The old content is longer than the new, so a write that didn't cut the file first would
    // leave its tail behind.
    qt_test::write_file(dir / "tables/old.sexp", "a much longer old content\n");
    std::string error;
    EXPECT_EQ(write_extract_file(out, "textures/0007_abc/00.png", "png", error), ExtractWrite::written);
    EXPECT_EQ(write_extract_file(out, "tables/old.sexp", "new\n", error), ExtractWrite::written);
    EXPECT_EQ(write_extract_file(out, "empty.sexp", "", error), ExtractWrite::written);
    EXPECT_EQ(error, "");
    EXPECT_EQ(qt_test::read_file(dir / "textures/0007_abc/00.png"), "png");
    EXPECT_EQ(qt_test::read_file(dir / "tables/old.sexp"), "new\n");
    // Empty content still has to make a file, of zero bytes.
    EXPECT_TRUE(fs::is_regular_file(dir / "empty.sexp"));
    EXPECT_EQ(fs::file_size(dir / "empty.sexp"), 0u);
}

TEST(ExtractWrite, RefusesANameThatIsNotPlainAndWritesNothing)
{
    // The explicit length of 3 keeps the zero byte and the "b" after it; built from the bare
    // literal the string would end at "a", a plain name.
    const std::string names[] = {
        "../outside.sexp",     "a/../../outside.sexp", "/tmp/outside.sexp", "a//b", "", "a/",
        std::string("a\0b", 3)};
    for (const std::string& name : names) {
        qt_test::TempDir dir;
        // The output folder doesn't exist yet, so finding it afterwards would show that folders
        // were made before the name was checked. "../outside.sexp" would land beside it, in the
        // temporary folder.
        const std::string out = (dir / "data").string();
        std::string error;
        EXPECT_EQ(write_extract_file(out, name, "x", error), ExtractWrite::refused) << name;
        EXPECT_EQ(error, "\"" + name + "\" isn't a plain name");
        EXPECT_FALSE(fs::exists(dir / "data")) << name;
        EXPECT_FALSE(fs::exists(dir / "outside.sexp")) << name;
    }
}

TEST(ExtractWrite, ADiskThatFillsAtTheEndIsAFailure)
{
    // /dev/full takes the open and the buffered writes and refuses at the flush: the
    // small file fails only there, the large one already in its writes.
    const std::size_t sizes[] = {10, 1 << 20};
    for (const std::size_t size : sizes) {
        qt_test::TempDir dir;
        fs::create_directories(dir / "audio");
        // The write goes through the link to the device, while the error names the path inside the
        // output folder.
        fs::create_symlink("/dev/full", dir / "audio/full.wav");
        std::string error;
        EXPECT_EQ(write_extract_file(dir.path().string(), "audio/full.wav", std::string(size, 'w'), error),
                  ExtractWrite::failed)
            << size;
        EXPECT_EQ(error, "can't write " + (dir / "audio/full.wav").string());
    }
}

TEST(ExtractWrite, AFolderInTheWayIsAFailure)
{
    qt_test::TempDir dir;
    // First the target's own name is taken by a folder, then a regular file stands where a parent
    // folder is needed.
    fs::create_directories(dir / "nav/0001_x.sexp");
    qt_test::write_file(dir / "file", "a file, not a folder");
    std::string error;
    EXPECT_EQ(write_extract_file(dir.path().string(), "nav/0001_x.sexp", "x", error), ExtractWrite::failed);
    EXPECT_EQ(error, "can't write " + (dir / "nav/0001_x.sexp").string());
    EXPECT_EQ(write_extract_file(dir.path().string(), "file/below.sexp", "x", error), ExtractWrite::failed);
    EXPECT_EQ(error, "can't write " + (dir / "file/below.sexp").string());
    // A FIFO that nobody reads would hold the writer for ever: its open fails instead.
    ASSERT_EQ(::mkfifo((dir / "nav/fifo.sexp").c_str(), 0600), 0);
    EXPECT_EQ(write_extract_file(dir.path().string(), "nav/fifo.sexp", "x", error), ExtractWrite::failed);
    EXPECT_EQ(error, "can't write " + (dir / "nav/fifo.sexp").string());
    // The lower-level writer is called directly as well: it must turn the FIFO away by itself and
    // has just a bool to say so.
    EXPECT_FALSE(write_file_in_place((dir / "nav/fifo.sexp").string(), "x"));
    // No file is made under a name with a control byte.
    EXPECT_FALSE(write_file_in_place((dir / "a\x1b[2J.png").string(), "x"));
    EXPECT_FALSE(fs::exists(dir / "a\x1b[2J.png"));
}
