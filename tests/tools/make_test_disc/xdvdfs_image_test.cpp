/*
 * Writes disc images and checks them in two independent ways: with a Python lister run as a
 * separate program, and with the game's own source reader. One list of files, made to strain the
 * directory layout, goes into a folder and into images whose partition starts at 0 or at one of
 * the full-disc offsets. Further tests look at the raw descriptor bytes, at the room a full image
 * takes on disk and at names the format can't hold.
 */
#include "make_test_disc/xdvdfs_image.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "make_test_disc/disc_forms.h"
#include "setup/game_source.h"
#include "support/test_support.h"
#include "tools/make_test_disc/disc_tool_fixture.h"

namespace {

// Gives the lister the image and the folder it should match, but not the partition offset, which
// it has to find by itself. Its errors are joined to its output, and status receives the exit
// code.
std::string xdvdfs_test_list(const std::filesystem::path& image, const std::filesystem::path& folder,
                             int& status)
{
    return disc_tool_test::command_output(std::string(QT_DISC_PYTHON) + " " + QT_XDVDFS_LIST + " " +
                                              disc_tool_test::quoted(image.string()) + " " +
                                              disc_tool_test::quoted(folder.string()) + " 2>&1",
                                          status);
}

// Names of every length, so entries meet the sector ends, in a tree several levels deep.
std::vector<TestDiscFile> xdvdfs_test_files()
{
    // 4097 bytes is two sectors of 2048 and one byte, so the last sector is nearly empty.
    std::vector<TestDiscFile> files = {{"default.xbe", std::vector<std::uint8_t>(4097, 0x5A)}};
    for (int i = 0; i < 300; ++i) {
        // The tail grows from 0 to 199 letters and then starts again: file 199 has a name of 203
        // characters, file 200 one of 4. The number comes first, so no two names are equal. The
        // contents grow with i as well, from an empty file to 299 bytes.
        std::string name = "f" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 200), 'x');
        files.push_back({"Media/Many/" + name, std::vector<std::uint8_t>(static_cast<std::size_t>(i), 0x11)});
    }
    files.push_back({"Media/Deep/a/b/c/d.bin", {1, 2, 3}});
    files.push_back({"Media/empty.bin", {}});
    // Exactly three sectors, with no partial one at the end. It has to stay last, because a test
    // reads it back through files.back().
    files.push_back({"Media/Big.bin", std::vector<std::uint8_t>(2048 * 3, 0x77)});
    return files;
}

TEST(XdvdfsImage, AListerFromTheFormatReadsBackTheFolder)
{
    const std::vector<TestDiscFile> files = xdvdfs_test_files();
    qt_test::TempDir dir;
    std::string error;
    ASSERT_TRUE(write_game_folder((dir / "game").string(), files, error)) << error;
    // The zero is spelled as a 64-bit number so that the list has a single element type.
    for (const std::uint64_t offset :
         {std::uint64_t{0}, kXdvdfsFullOffsets[0], kXdvdfsFullOffsets[1], kXdvdfsFullOffsets[2]}) {
        SCOPED_TRACE(offset);
        const std::filesystem::path image = dir / "disc.iso";
        ASSERT_TRUE(write_disc_image(image.string(), files, offset, error)) << error;
        int status = 0;
        const std::string listed = xdvdfs_test_list(image, dir / "game", status);
        ASSERT_EQ(status, 0) << listed;
        // Large enough for the longest case: 12 characters of text, 16 hex digits, the line end
        // and the closing zero make 30.
        char partition[32];
        std::snprintf(partition, sizeof partition, "partition 0x%llx\n",
                      static_cast<unsigned long long>(offset));
        EXPECT_TRUE(listed.starts_with(partition)) << listed.substr(0, 200);
        EXPECT_NE(listed.find("file Media/Deep/a/b/c/d.bin 3\n"), std::string::npos);

        // The reader sees the same set: every file and folder, in any letter case.
        GameSource source;
        SourceFailure failure = SourceFailure::none;
        ASSERT_TRUE(open_game_source(source, image.string(), failure, error)) << error;
        EXPECT_EQ(source.partition_offset, offset);
        // Folders count as entries in the reader's list: 304 files and 6 folders make 310.
        EXPECT_EQ(source.files.size(), files.size() + 6); // Media, Many, Deep, a, b, c
        EXPECT_EQ(read_source_file(source, "MEDIA/big.BIN"), files.back().bytes);
        EXPECT_EQ(list_source_dir(source, "media/many").size(), 300u);
    }
}

TEST(XdvdfsImage, DescriptorSitsAtItsSectorWithTimeZero)
{
    const std::vector<TestDiscFile> files = xdvdfs_test_files();
    qt_test::TempDir dir;
    std::string error;
    ASSERT_TRUE(write_disc_image((dir / "disc.xiso").string(), files, 0, error)) << error;
    ASSERT_TRUE(write_disc_image((dir / "disc-full.iso").string(), files, 0x18300000, error)) << error;
    // The descriptor is in sector 32 of the partition, and 32 * 2048 = 0x10000; the full image
    // adds its partition offset to that.
    for (const auto& [name, at] :
         {std::pair{"disc.xiso", 0x10000LL}, std::pair{"disc-full.iso", 0x18310000LL}}) {
        SCOPED_TRACE(name);
        std::ifstream in(dir / name, std::ios::binary);
        in.seekg(at);
        char descriptor[2048] = {};
        ASSERT_TRUE(in.read(descriptor, sizeof descriptor));
        EXPECT_EQ(std::string(descriptor, 20), "MICROSOFT*XBOX*MEDIA");
        // The signature closes the sector as well: 0x7EC + 20 = 2048.
        EXPECT_EQ(std::string(descriptor + 0x7EC, 20), "MICROSOFT*XBOX*MEDIA");
        // With a zero time here, the descriptor doesn't depend on when the image is written.
        EXPECT_EQ(std::string(descriptor + 0x1C, 8), std::string(8, '\0'));
        std::uint32_t root_sector = 0;
        // The field is little-endian and copied as it is, so this expects a little-endian machine.
        // Sector 33 is the one right after the descriptor.
        std::memcpy(&root_sector, descriptor + 0x14, 4);
        EXPECT_EQ(root_sector, 33u);
    }
    // The full image is about 400 MB long and a few MB on disk.
    struct stat st {};
    ASSERT_EQ(stat((dir / "disc-full.iso").c_str(), &st), 0);
    EXPECT_GT(st.st_size, 0x18300000);
    // Blocks count 512 bytes each. The space before the partition must be left as a hole; zeros
    // really written there would break the 64 MB limit, as would a file system without sparse
    // files.
    EXPECT_LT(static_cast<long long>(st.st_blocks) * 512, 64LL * 1024 * 1024);
}

TEST(XdvdfsImage, NamesItCantStoreAreRefused)
{
    // Names in one folder are compared without regard to case, and files and folders share them.
    // Two spellings of one folder are refused rather than merged, and a file can't share a
    // folder's name whichever comes first. The message names the later path. A name of 256
    // characters is one too long, as its length is stored in one byte.
    const std::pair<std::vector<TestDiscFile>, std::string> cases[] = {
        {{{"Media/a", {}}, {"MEDIA/b", {}}}, "test disc: MEDIA/b clashes with another name in its folder"},
        {{{"Media", {}}, {"Media/b", {}}}, "test disc: Media/b clashes with another name in its folder"},
        {{{"Media/b", {}}, {"Media", {}}}, "test disc: Media clashes with another name in its folder"},
        {{{"a//b", {}}}, "test disc: a//b can't be stored in a disc image"},
        {{{"a/./b", {}}}, "test disc: a/./b can't be stored in a disc image"},
        {{{std::string(256, 'n'), {}}},
         "test disc: " + std::string(256, 'n') + " can't be stored in a disc image"},
    };
    for (const auto& [files, message] : cases) {
        std::vector<std::uint8_t> partition;
        std::string error;
        EXPECT_FALSE(build_xdvdfs_partition(files, partition, error));
        EXPECT_EQ(error, message);
    }
}

} // namespace
