/*
 * Checks the TGA and BMP readers against Pillow and ImageMagick, and against pixel values worked
 * out by hand. A Python script makes the fixture pictures once for the whole suite, and the same
 * script later runs the other readers, which leave their pixels in a scratch file. The remaining
 * tests cover alpha, grey TGAs, files that must be refused and the choice of reader by file name.
 */
#include "extract/ui/standard_picture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

// The script and interpreter paths are macros set by the build. The arguments go to the shell as
// they are, so callers put single quotes round their paths. 0 means success.
int standard_fixtures_run(const std::string& arguments)
{
    const std::string command =
        std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_STANDARD_PICTURE_FIXTURES + "' " + arguments;
    return std::system(command.c_str());
}

std::vector<std::uint8_t> standard_file_bytes(const std::filesystem::path& path)
{
    const std::string text = qt_test::read_file(path);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Pillow's or ImageMagick's reading of a fixture.
extract::StandardPicture oracle_reading(const char* reader, const std::filesystem::path& file,
                                        const std::filesystem::path& out)
{
    extract::StandardPicture picture;
    // A reader that fails marks the test failed and gives back an empty picture, so the caller's
    // comparisons go on and fail too, instead of reading a file that may not exist.
    if (standard_fixtures_run(std::string(reader) + " '" + file.string() + "' '" + out.string() + "'") != 0) {
        ADD_FAILURE() << reader << " can't read " << file;
        return picture;
    }
    const std::vector<std::uint8_t> bytes = standard_file_bytes(out);
    // The script's output is two 32-bit numbers in the machine's byte order, width then height,
    // followed by the RGBA pixels from byte 8.
    std::uint32_t size[2];
    std::memcpy(size, bytes.data(), 8);
    picture.width = std::int32_t(size[0]);
    picture.height = std::int32_t(size[1]);
    picture.rgba.assign(bytes.begin() + 8, bytes.end());
    return picture;
}

// Only the colour channels: Pillow drops the fourth byte of a BI_RGB pixel.
std::vector<std::uint8_t> colour_channels(const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> rgb;
    // Bytes 3, 7, 11 and so on are alpha and are left out: 1 2 3 4 5 6 7 8 becomes 1 2 3 5 6 7.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        if (i % 4 != 3)
            rgb.push_back(rgba[i]);
    return rgb;
}

// The counterpart of colour_channels: takes bytes 3, 7, 11 and so on, one for each pixel.
std::vector<std::uint8_t> alpha_channel(const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> alpha;
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        alpha.push_back(rgba[i]);
    return alpha;
}

// Holds one temporary folder for all the tests, so the script makes the pictures only once. Tests
// read from pictures() and put other readers' output in scratch(), the folder above it.
class StandardPictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new qt_test::TempDir();
        ASSERT_EQ(standard_fixtures_run("make '" + (*folder_ / "pictures").string() + "'"), 0);
    }
    // Deletes the folder object here, after the last test, and clears the pointer so nothing is
    // left to point at it.
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }
    static std::filesystem::path pictures() { return *folder_ / "pictures"; }
    static std::filesystem::path scratch() { return folder_->path(); }

    // The name does double duty: it finds the fixture and its ending picks the reader.
    static bool read(const std::string& name, extract::StandardPicture& picture)
    {
        return extract::read_standard_picture(name, standard_file_bytes(pictures() / name), picture);
    }

private:
    // Owned from SetUpTestSuite to TearDownTestSuite and null outside them, so pictures() and
    // scratch() may only be called in between.
    static qt_test::TempDir* folder_;
};

qt_test::TempDir* StandardPictureTest::folder_ = nullptr;

// Both rows orders of both depths of TGA, every depth of BMP with the 8-bit ones coloured
// from short and full tables: the same pixels as two independent readers.
TEST_F(StandardPictureTest, ReadsLikePillowAndImageMagick)
{
    struct Case {
        const char* file;
        int width;
        int height;
        // 255 where the file stores no alpha, and 0 for bmp32_clear.bmp, whose zero alpha must not
        // be turned opaque.
        int alpha; // -1: as stored
    };
    const Case cases[] = {
        {"tga24_bottom.tga", 5, 3, 255}, {"tga24_top.tga", 5, 3, 255}, {"tga32_bottom.tga", 4, 3, -1},
        {"tga32_top.tga", 4, 3, -1},     {"bmp8.bmp", 5, 3, 255},      {"bmp8_sixteen.bmp", 6, 2, 255},
        {"bmp24.bmp", 3, 2, 255},        {"bmp32_clear.bmp", 3, 2, 0}, {"bmp32_alpha.bmp", 2, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        extract::StandardPicture picture;
        ASSERT_TRUE(read(c.file, picture));
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        // Four bytes a pixel, so 5 x 3 gives 60. Stops here if wrong, since the channel helpers
        // rely on whole pixels.
        ASSERT_EQ(picture.rgba.size(), std::size_t(c.width) * std::size_t(c.height) * 4);
        for (const char* reader : {"pillow", "magick"}) {
            SCOPED_TRACE(reader);
            // The output is named after both file and reader, such as bmp24.bmp.pillow, so no run
            // can pick up another's result.
            const extract::StandardPicture oracle =
                oracle_reading(reader, pictures() / c.file, scratch() / (std::string(c.file) + "." + reader));
            EXPECT_EQ(oracle.width, picture.width);
            EXPECT_EQ(oracle.height, picture.height);
            EXPECT_EQ(colour_channels(oracle.rgba), colour_channels(picture.rgba));
        }
        const std::vector<std::uint8_t> alpha = alpha_channel(picture.rgba);
        if (c.alpha >= 0) {
            EXPECT_EQ(alpha, std::vector<std::uint8_t>(alpha.size(), std::uint8_t(c.alpha)));
        }
    }
    // Pillow's TGA reading keeps the alpha too.
    for (const char* file : {"tga32_bottom.tga", "tga32_top.tga"}) {
        extract::StandardPicture picture;
        ASSERT_TRUE(read(file, picture));
        // Compares all four channels. Both files reuse the scratch name "alpha", which works
        // because each result is read before the next run.
        EXPECT_EQ(oracle_reading("pillow", pictures() / file, scratch() / "alpha").rgba, picture.rgba)
            << file;
    }
}

// A 32-bit BMP's fourth bytes are its alpha, copied as stored.
TEST_F(StandardPictureTest, ThirtyTwoBitBmpAlphaIsCopied)
{
    extract::StandardPicture picture;
    ASSERT_TRUE(read("bmp32_alpha.bmp", picture));
    // Stored bottom row first: the top row is the second stored row.
    EXPECT_EQ(alpha_channel(picture.rgba), (std::vector<std::uint8_t>{12, 16, 4, 8}));
    // BMP stores blue, green, red, then the fourth byte: 9 10 11 12 in the file becomes 11 10 9
    // 12.
    EXPECT_EQ(std::vector<std::uint8_t>(picture.rgba.begin(), picture.rgba.begin() + 4),
              (std::vector<std::uint8_t>{11, 10, 9, 12}));
}

// An 8-bit TGA has no colour table to name: each byte is a grey.
TEST_F(StandardPictureTest, EightBitTgaIsGrey)
{
    // Calls the TGA reader directly, without choosing by name.
    const std::vector<std::uint8_t> bytes = standard_file_bytes(pictures() / "tga8.tga");
    extract::StandardPicture picture;
    ASSERT_TRUE(extract::read_standard_tga(bytes, picture));
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    for (std::size_t i = 0; i < 6; ++i) {
        // The pixels start right after the 18-byte header, so pixel i is byte 18 + i and lands in
        // RGBA bytes 4i to 4i + 3.
        const std::uint8_t grey = bytes[18 + i]; // stored top row first
        EXPECT_EQ(std::vector<std::uint8_t>(picture.rgba.begin() + 4 * i, picture.rgba.begin() + 4 * i + 4),
                  (std::vector<std::uint8_t>{grey, grey, grey, 255}));
    }
}

// Every file a reader can't take whole is refused, and the picture is left as it was.
TEST_F(StandardPictureTest, RefusesWhatItCantReadWhole)
{
    const char* refused[] = {
        "tga_zero_wide.tga",
        "tga_short.tga",
        "tga_sixteen.tga",
        "bmp_negative_height.bmp",
        "bmp_negative_width.bmp",
        "bmp_truncated.bmp",
        "bmp_zero_wide.bmp",
        "bmp_zero_high.bmp",
        "bmp_sixteen.bmp",
        "bmp_compressed.bmp",
        "bmp_huge.bmp",
        "bmp_pixels_past_end.bmp",
        "not_bm.bmp",
        "short.bmp",
        "bmp8_table_past_end.bmp",
        "bmp8_index_past_end.bmp",
    };
    for (const char* file : refused) {
        extract::StandardPicture picture;
        // A width no reader would produce, so any write to the picture before a refusal shows up.
        picture.width = -7;
        EXPECT_FALSE(read(file, picture)) << file;
        EXPECT_EQ(picture.width, -7) << file;
        EXPECT_TRUE(picture.rgba.empty()) << file;
    }
    extract::StandardPicture picture;
    // Empty input must be refused by both readers, whichever the name picks.
    EXPECT_FALSE(extract::read_standard_picture("missing.tga", {}, picture));
    EXPECT_FALSE(extract::read_standard_picture("missing.bmp", {}, picture));
}

// Only an exact ".tga" after the last dot picks the TGA reader.
TEST_F(StandardPictureTest, ExtensionPicksTheReader)
{
    const std::vector<std::uint8_t> tga = standard_file_bytes(pictures() / "tga24_top.tga");
    const std::vector<std::uint8_t> bmp = standard_file_bytes(pictures() / "bmp24.bmp");
    extract::StandardPicture picture;
    EXPECT_TRUE(extract::read_standard_picture("a.b.tga", tga, picture));
    // Together with the BMP bytes accepted under the same name below, this shows that upper-case
    // "TGA" goes to the BMP reader.
    EXPECT_FALSE(extract::read_standard_picture("a.TGA", tga, picture));
    EXPECT_FALSE(extract::read_standard_picture("a.tga.bmp", tga, picture));
    EXPECT_TRUE(extract::read_standard_picture("a.TGA", bmp, picture));
    // With no dot in the name there is no extension, so the BMP reader is used.
    EXPECT_TRUE(extract::read_standard_picture("tga", bmp, picture));
}

} // namespace
