/*
 * Builds packs in memory, writes them into temporary folders, and checks the result both as raw
 * bytes and through the reader. The layout tests pin down offsets, zero padding and shared names;
 * the failure tests check the error text and list the folder to see what a failed write leaves
 * behind. The last test runs two writers against a reader on one path. Most tests follow one path:
 * fill a PackBuilder, call write_pack_file, reopen with pack_file_open, then compare.
 */
#include "packs/pack_writer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "packs/pack_file.h"
#include "packs/pack_name_blob.h"
#include "packs/pack_test_bytes.h"
#include "support/test_support.h"

namespace {

// The names in a folder, sorted: no temporary may be left beside a pack.
std::vector<std::string> folder_names(const std::filesystem::path& folder)
{
    // Directory iteration has no set order, so the names are sorted to let tests compare whole
    // lists.
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// With no entries or sources the file is a 64-byte header plus a name blob of one zero byte, and
// 65 rounds up to 80. The reads at 32, 40, 48 and 56 are the blob's offset, its size, the file
// size and the plan hash passed in.
TEST(PackWriter, EmptyBuilderWritesEightyBytes)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "empty.pack").string();
    std::uint64_t size = 0;
    std::string error;
    ASSERT_TRUE(write_pack_file(PackBuilder{}, path, dir.path().string(), 42, size, error));
    const std::string bytes = qt_test::read_file(path);
    ASSERT_EQ(bytes.size(), 80u);
    EXPECT_EQ(size, 80u);
    EXPECT_EQ(bytes.substr(0, 4), "GSPK");
    EXPECT_EQ(get_at<std::uint64_t>(bytes, 32), 64u);
    EXPECT_EQ(get_at<std::uint64_t>(bytes, 40), 1u);
    EXPECT_EQ(get_at<std::uint64_t>(bytes, 48), 80u);
    EXPECT_EQ(get_at<std::uint64_t>(bytes, 56), 42u);
    EXPECT_EQ(bytes.substr(64), std::string(16, '\0'));
    // A successful write leaves a second file, named after the pack with .check added, so the
    // exact list has two names.
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"empty.pack", "empty.pack.check"}));
}

TEST(PackWriter, SourcesSortedAndDeduplicated)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "data/a", "1");
    qt_test::write_file(dir / "data/b", "22");
    PackBuilder builder;
    // Out of order and with a repeat, so the writer has to sort the sources and drop the second
    // "b". Entries are not merged: both "c" entries stay.
    builder.sources = {"b", "a", "b"};
    builder.add_entry(pack_kind_sexp, kPackNoId, "b", bytes_of("x"));
    builder.add_entry(pack_kind_sexp, kPackNoId, "c", bytes_of("y"));
    builder.add_entry(pack_kind_sexp, kPackNoId, "c", bytes_of("z"));
    const std::string path = (dir / "p.pack").string();
    std::uint64_t size = 0;
    std::string error;
    ASSERT_TRUE(write_pack_file(builder, path, (dir / "data").string(), 0, size, error)) << error;
    PackFile pack;
    ASSERT_TRUE(pack_file_open(path, pack, error));
    ASSERT_EQ(pack.source_count(), 2u);
    // The names share one blob: "a" at 1, "b" at 3, "c" at 5, each ended by a zero, 7 bytes in
    // all. The explicit length is needed because the text holds zeros. Entry "b" reuses the offset
    // of source "b".
    EXPECT_EQ(std::string(pack.name_blob, pack.header->name_blob_size), std::string("\0a\0b\0c\0", 7));
    EXPECT_EQ(pack.sources[0].name_offset, 1u);
    EXPECT_EQ(pack.sources[1].name_offset, 3u);
    EXPECT_EQ(pack.entries[0].name_offset, 3u);
    EXPECT_EQ(pack.entries[1].name_offset, pack.entries[2].name_offset);
}

TEST(PackWriter, DataLayout)
{
    qt_test::TempDir dir;
    PackBuilder builder;
    // Each entry's data is padded to a multiple of 16. The 17 bytes take 32, so the second entry
    // starts at first + 32; its 3 bytes end at 35 and pad to 48. The empty entry still gets offset
    // first + 48, which is also the end of the file.
    builder.add_entry(pack_kind_model_set, 1, "", std::vector<std::uint8_t>(17, 1));
    builder.add_entry(pack_kind_model_set, 2, "", std::vector<std::uint8_t>(3, 2));
    builder.add_entry(pack_kind_model_set, 3, "", {});
    const std::string path = (dir / "p.pack").string();
    std::uint64_t size = 0;
    std::string error;
    ASSERT_TRUE(write_pack_file(builder, path, dir.path().string(), 0, size, error));
    PackFile pack;
    ASSERT_TRUE(pack_file_open(path, pack, error));
    const std::uint64_t first = pack.entries[0].data_offset;
    EXPECT_EQ(first % 16, 0u);
    // Adding 15 before dividing rounds the end of the name blob up to the next multiple of 16, and
    // leaves a multiple as it is.
    EXPECT_EQ(first, (pack.header->name_blob_offset + pack.header->name_blob_size + 15) / 16 * 16);
    EXPECT_EQ(pack.entries[1].data_offset, first + 32);
    EXPECT_EQ(pack.entries[2].data_offset, first + 48);
    EXPECT_EQ(pack.entries[2].data_size, 0u);
    EXPECT_EQ(size, first + 48);
    const std::string bytes = qt_test::read_file(path);
    // The gaps, bytes 17 to 31 and 35 to 47 after the first offset, must be zero, so that padding
    // holds no stray memory.
    EXPECT_EQ(bytes.substr(first + 17, 15), std::string(15, '\0'));
    EXPECT_EQ(bytes.substr(first + 35, 13), std::string(13, '\0'));
}

TEST(PackWriter, AddEntryMovesDataAndSetsDefaults)
{
    PackBuilder builder;
    std::vector<std::uint8_t> data = bytes_of("abc");
    PackBuilderEntry& entry = builder.add_entry(pack_kind_motion_set, 9, "m", std::move(data));
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(entry.data.size(), 3u);
    EXPECT_EQ(entry.record.kind, pack_kind_motion_set);
    EXPECT_EQ(entry.record.id, 9);
    // Unless the caller changes them, an entry's kind words are a 1 followed by zeros. The data
    // offset also stays 0, since adding an entry does not place its data.
    const std::uint32_t words[] = {1, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(entry.record.kind_words, words, sizeof words), 0);
    EXPECT_EQ(entry.record.data_offset, 0u);
}

TEST(PackWriter, NameIntern)
{
    PackNameBlob blob;
    // The empty name is the zero byte at offset 0. "ab" goes to 1 and takes three bytes with its
    // terminator, so "c" lands at 4. Asking for "ab" again returns 1 and adds nothing, leaving 6
    // bytes.
    EXPECT_EQ(pack_name_intern(blob, ""), 0u);
    EXPECT_EQ(pack_name_intern(blob, "ab"), 1u);
    EXPECT_EQ(pack_name_intern(blob, "c"), 4u);
    EXPECT_EQ(pack_name_intern(blob, "ab"), 1u);
    EXPECT_EQ(blob.bytes, std::string("\0ab\0c\0", 6));
}

TEST(PackWriter, MissingSourceCreatesNothing)
{
    qt_test::TempDir dir;
    PackBuilder builder;
    // Neither this source nor the data folder exists. The empty listing below shows that the write
    // fails before it leaves a pack, a temporary or a .check file.
    builder.sources = {"gone.sexp"};
    const std::string path = (dir / "p.pack").string();
    std::uint64_t size = 0;
    std::string error;
    EXPECT_FALSE(write_pack_file(builder, path, (dir / "data").string(), 0, size, error));
    EXPECT_EQ(error, "can't read " + (dir / "data").string() + "/gone.sexp");
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{});
}

TEST(PackWriter, CreatesParentFolders)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "a/b/p.pack").string();
    std::uint64_t size = 0;
    std::string error;
    EXPECT_TRUE(write_pack_file(PackBuilder{}, path, dir.path().string(), 0, size, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(PackWriter, UnwritableFolderFails)
{
    // Root can write whatever the permission bits say, so the failure expected here would not
    // happen.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    qt_test::TempDir dir;
    std::filesystem::create_directories(dir / "ro");
    // Read and execute still let the folder be listed and entered, but no file can be created in
    // it.
    std::filesystem::permissions(dir / "ro",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string path = (dir / "ro/p.pack").string();
    std::uint64_t size = 0;
    std::string error;
    EXPECT_FALSE(write_pack_file(PackBuilder{}, path, dir.path().string(), 0, size, error));
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test; the text after the colon is left unchecked.
    EXPECT_EQ(error.rfind("can't write " + path + ": ", 0), 0u) << error;
    // Gives back write access, without which nothing inside the folder could be deleted.
    std::filesystem::permissions(dir / "ro", std::filesystem::perms::owner_all);
}

TEST(PackWriter, FailedRenameRemovesTheTemporary)
{
    qt_test::TempDir dir;
    // A non-empty folder at the target makes the rename fail, even for root.
    const std::string path = (dir / "p.pack").string();
    qt_test::write_file(dir / "p.pack/keep", "old");
    std::uint64_t size = 0;
    std::string error;
    EXPECT_FALSE(write_pack_file(PackBuilder{}, path, dir.path().string(), 0, size, error));
    EXPECT_EQ(error.rfind("can't write " + path + ": ", 0), 0u) << error;
    // The exact list also shows that a failed write leaves no .check file beside the target.
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"p.pack"});
    EXPECT_EQ(qt_test::read_file(dir / "p.pack/keep"), "old");
}

// Two processes and a thread each rewrite one pack path again and again while a reader
// opens it: every open sees one whole pack, never a mix, and no temporary is left behind.
TEST(PackWriter, RacingWritersLeaveOneWholePack)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "core.pack").string();
    const std::string data = dir.path().string();
    auto builder_of = [](char fill, std::size_t size) {
        PackBuilder builder;
        builder.add_entry(pack_kind_sexp, kPackNoId, "x",
                          std::vector<std::uint8_t>(size, std::uint8_t(fill)));
        return builder;
    };
    // The two packs differ in size, fill byte and plan hash, so a file made of parts of both would
    // fail at least one check in the reader.
    const PackBuilder mine = builder_of('a', 300000);
    const PackBuilder theirs = builder_of('b', 100000);
    constexpr int rounds = 30;

    // Forks before the thread is started, because a child forked from a process with several
    // threads may inherit locks held by threads it does not have.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which skips destructors; otherwise its copy of the TempDir
    // could remove the folder while the parent still uses it. Its result travels back as the exit
    // status.
    if (child == 0) {
        std::uint64_t size = 0;
        std::string error;
        bool all = true;
        for (int i = 0; i < rounds; ++i)
            all = write_pack_file(theirs, path, data, 2, size, error) && all;
        ::_exit(all ? 0 : 1);
    }
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        std::uint64_t size = 0;
        std::string error;
        for (int i = 0; i < rounds; ++i)
            EXPECT_TRUE(write_pack_file(mine, path, data, 1, size, error)) << error;
        writing = false;
    });
    int opened = 0;
    // Reads for as long as the thread writes; the child may finish earlier or later.
    while (writing) {
        PackFile pack;
        std::string error;
        if (!pack_file_open(path, pack, error))
            continue; // not written yet
        ++opened;
        ASSERT_EQ(pack.entry_count(), 1u);
        const std::uint64_t plan = pack.header->plan_hash;
        ASSERT_TRUE(plan == 1 || plan == 2) << plan;
        const std::uint64_t size = pack.entries[0].data_size;
        // The plan hash tells which writer made the pack, and size and fill must agree with it:
        // hash 1 means 300000 bytes of 'a', hash 2 means 100000 bytes of 'b'.
        ASSERT_EQ(size, plan == 1 ? 300000u : 100000u);
        const std::uint8_t* bytes = pack_file_entry_data(pack, pack.entries[0]);
        const std::uint8_t fill = plan == 1 ? 'a' : 'b';
        ASSERT_EQ(std::count(bytes, bytes + size, fill), std::ptrdiff_t(size));
        ASSERT_EQ(pack.mapping.size(), pack.header->file_size);
    }
    // Both writers have to be finished before the folder is listed, or a temporary still in use
    // could show up.
    writer.join();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Guards against an empty pass, in which no open succeeded and the loop checked nothing.
    EXPECT_GT(opened, 0);
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"core.pack", "core.pack.check"}));
}
