/*
 * Checks how a catalogue record turns into a path on the disc, an asset's bytes and a label. The
 * fixture builds one small tree as an image and again as a folder, opens it as the game source and
 * fills the catalogue by hand; a read then goes from an index through its record to a loose file
 * or to a slice of a container. Both forms must give the same answers, and a read that fails gives
 * empty bytes.
 */
#include "setup/asset_source.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// A one-letter drive is dropped when a name follows it, so "a:\\b" gives "b", but "a:\\" alone
// keeps its drive and becomes "a:/". With two letters before the colon nothing is dropped.
TEST(AssetSource, DiscPaths)
{
    const struct {
        const char* stored;
        const char* disc;
    } cases[] = {
        {"d:\\media\\tex\\a.tex", "media/tex/a.tex"},
        {"a:\\", "a:/"},
        {"a:\\b", "b"},
        {"media\\x.bin", "media/x.bin"},
        {"ab:\\x", "ab:/x"},
        {"", ""},
    };
    for (const auto& c : cases) {
        AssetRecord record;
        record.path = c.stored;
        EXPECT_EQ(asset_disc_path(record), c.disc) << c.stored;
    }
}

AssetRecord asset(const std::string& path, std::uint32_t size, std::int32_t binlink, std::uint32_t offset)
{
    AssetRecord record;
    record.path = path;
    record.size = size;
    record.binlink = binlink;
    record.offset = offset;
    return record;
}

// Each of the container's sixteen bytes is its own offset as a hex digit, so a result shows where
// the read began. The loose file's capitals differ from the records' lower case.
const char* const asset_tree = R"({"entries": [
  {"path": "Media/binlink/se.bin", "text": "0123456789abcdef"},
  {"path": "Media/Tex/A.TEX", "text": "texture!"}]})";

class AssetReads : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        const fs::path out = dir_ / (GetParam() ? "a.iso" : "game");
        disc_test::disc_build(GetParam() ? "image" : "folder", out, asset_tree);
        SourceFailure failure = SourceFailure::none;
        std::string error;
        ASSERT_TRUE(open_game_source(disc_.source, out.string(), failure, error)) << error;
        disc_.binlinks[2] = "se";
        // A binlink of -1 marks a loose file; otherwise it is a container's number and the offset
        // counts bytes inside it, so size 4 at offset 6 reads "6789".
        disc_.assets = {asset("d:\\media\\tex\\a.tex", 8, -1, 0),
                        asset("d:\\media\\tex\\a.tex", 3, -1, 0),
                        asset("d:\\media\\tex\\a.tex", 9, -1, 0),
                        asset("", 4, 2, 6),
                        asset("", 0, 2, 0),
                        asset("", 17, 2, 0),
                        asset("", 4, 2, 0x2b0),
                        asset("", 4, 16, 0)};
    }
    std::string read(int index)
    {
        const std::vector<std::uint8_t> bytes = read_asset_source(disc_, index);
        return std::string(bytes.begin(), bytes.end());
    }
    qt_test::TempDir dir_;
    GameDisc disc_;
};

TEST_P(AssetReads, ReadsByNumber)
{
    EXPECT_EQ(read(0), "texture!");
    EXPECT_EQ(read(1), "tex") << "a smaller catalogue size reads the prefix";
    EXPECT_EQ(read(2), "") << "a larger one fails";
    EXPECT_EQ(read(3), "6789");
    EXPECT_EQ(read(4), "");
    // Seventeen bytes are asked of a container of sixteen: the read gives nothing, not the part
    // that exists.
    EXPECT_EQ(read(5), "") << "past the container";
    EXPECT_EQ(read(6), "");
    EXPECT_EQ(read(7), "") << "a container number past the table";
    EXPECT_EQ(read(-1), "");
    EXPECT_EQ(read(static_cast<int>(disc_.assets.size())), "");
}

TEST_P(AssetReads, Labels)
{
    EXPECT_EQ(asset_label(disc_, 0), "media/tex/a.tex");
    EXPECT_EQ(asset_label(disc_, 4), "se+0x0");
    EXPECT_EQ(asset_label(disc_, 6), "se+0x2b0");
    // Container 16 has no name, so nothing stands before the plus sign.
    EXPECT_EQ(asset_label(disc_, 7), "+0x0");
}

INSTANTIATE_TEST_SUITE_P(ImageAndFolder, AssetReads, ::testing::Bool());

TEST(AssetSource, NumbersOutsideTheCatalogueDontTouchTheCopy)
{
    GameDisc disc;
    disc.source.is_image = true;
    disc.source.root = "/nonexistent/copy.iso"; // a read would fail to open it, not return early
    disc.assets = {asset("x", 0, -1, 0)};
    disc.source.files["X"] = SourceFile{0, 0, false};
    EXPECT_TRUE(read_asset_source(disc, -1).empty());
    EXPECT_TRUE(read_asset_source(disc, 1).empty());
}

} // namespace
