/*
 * Checks the fixed table of eight standard images and the step that turns those source pictures
 * into PNGs with one index line each. The tests build tiny TGA and BMP files in memory, put them
 * in the UiDisc's game folder, open it and run write_standard_images with its output caught.
 * Messages and index lines are expected in table order. A source that can't be read is reported
 * and passed over, while a PNG that can't be written ends the step.
 */
#include "extract/ui/standard_images.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "ui_family_disc.h"

namespace {

using uifamily_test::UiDisc;

// A top-first 24-bit TGA of w x 1 pixels.
std::vector<std::uint8_t> line_tga(int width)
{
    // An 18-byte header: type 2 is uncompressed true colour, byte 12 the low byte of the width,
    // byte 14 the height of 1, 24 the depth, and 0x20 marks the top row as first. The width must
    // stay below 256, as its high byte is fixed at 0.
    std::vector<std::uint8_t> bytes = {0, 0, 2, 0,  0,   0, 0, 0, 0, 0, 0, 0, std::uint8_t(width),
                                       0, 1, 0, 24, 0x20};
    // Three bytes a pixel, counting up from 0, so a width of 3 adds bytes 0 to 8.
    for (int i = 0; i < 3 * width; ++i)
        bytes.push_back(std::uint8_t(i));
    return bytes;
}

// A 24-bit BMP of 1 x h pixels.
std::vector<std::uint8_t> column_bmp(int height)
{
    // The 14-byte file header and the 40-byte info header. Fields not set below stay 0, which also
    // means no compression.
    std::vector<std::uint8_t> bytes(54, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    bytes[10] = 54;
    bytes[14] = 40;
    bytes[18] = 1;
    bytes[22] = std::uint8_t(height);
    bytes[26] = 1;
    bytes[28] = 24;
    // BMP rows are padded to four bytes, so the one 3-byte pixel takes 4; a height of 2 adds 8
    // bytes.
    for (int i = 0; i < 4 * height; ++i)
        bytes.push_back(std::uint8_t(i));
    return bytes;
}

} // namespace

TEST(StandardImages, TableOfEightInOrder)
{
    const auto table = extract::standard_image_table();
    ASSERT_EQ(table.size(), 8u);
    EXPECT_STREQ(table[0].file, "bump_light.tga");
    EXPECT_STREQ(table[3].file, "yurayuraTest.bmp");
    // Two neighbouring rows share one use text, compared by content.
    EXPECT_STREQ(table[3].use, table[2].use);
    EXPECT_STREQ(table[7].file, "hishakai_test1.tga");
    EXPECT_STREQ(table[7].use, "never loaded (name not in the XBE)");
}

TEST(StandardImages, AllMissingReportsEachAndSucceeds)
{
    UiDisc u;
    // Needed even with no pictures: open() makes game/Media and opens the folder as the source.
    u.open();
    // Text already in the index must survive, as the step appends to it.
    std::string index = "head\n";
    const auto result =
        uifamily_test::ui_run([&] { return extract::write_standard_images(u.disc, u.context, index); });
    EXPECT_TRUE(result.result);
    EXPECT_EQ(index, "head\n");
    std::string want;
    for (const extract::StandardImageRow& row : extract::standard_image_table())
        want += std::string("ui: can't read Media/systemdata/") + row.file + "\n";
    EXPECT_EQ(result.err, want);
    // The folder is made even when no picture is written. is_empty would throw if it were missing.
    EXPECT_TRUE(std::filesystem::is_empty(u.dir / "data/ui/images/standard"));
}

// Pictures that read are written under their stem with their line; one refused (and one of
// no pixels) is reported and skipped.
TEST(StandardImages, ConvertsWhatReadsAndSkipsTheRest)
{
    UiDisc u;
    u.add_file("Media/systemdata/bump_light.tga", line_tga(3));
    u.add_file("Media/systemdata/wave02.bmp", line_tga(3)); // a TGA under a BMP name
    u.add_file("Media/systemdata/yurayuraTest.bmp", column_bmp(2));
    // Height 0 leaves the bare 54-byte header with no pixels.
    u.add_file("Media/systemdata/env0.bmp", column_bmp(0));
    u.add_file("Media/systemdata/hishakai_test1.tga", line_tga(1));
    u.open();
    std::string index;
    const auto result =
        uifamily_test::ui_run([&] { return extract::write_standard_images(u.disc, u.context, index); });
    EXPECT_TRUE(result.result);
    EXPECT_EQ(
        index,
        "(standard-image (file \"standard/bump_light.png\") (source \"Media/systemdata/bump_light.tga\") "
        "(size 3 1) (use \"shaders_init: the bump light texture\"))\n"
        "(standard-image (file \"standard/yurayuraTest.png\") (source "
        "\"Media/systemdata/yurayuraTest.bmp\") (size 1 2) (use \"device setup 0xB2AF0, bound only for "
        "model flag 0x400000, likely never shown\"))\n"
        "(standard-image (file \"standard/hishakai_test1.png\") (source "
        "\"Media/systemdata/hishakai_test1.tga\") (size 1 1) (use \"never loaded (name not in the "
        "XBE)\"))\n");
    // Five messages and three index lines account for all eight rows. An absent file and a refused
    // one read the same.
    EXPECT_EQ(result.err, "ui: can't read Media/systemdata/muteki01.tga\n"
                          "ui: can't read Media/systemdata/wave02.bmp\n"
                          "ui: can't read Media/systemdata/env0.bmp\n"
                          "ui: can't read Media/systemdata/kagero_a01.bmp\n"
                          "ui: can't read Media/systemdata/kagero_a02.bmp\n");
    for (const char* png : {"bump_light.png", "yurayuraTest.png", "hishakai_test1.png"})
        EXPECT_TRUE(std::filesystem::exists(u.dir / "data/ui/images/standard" / png)) << png;
    EXPECT_FALSE(std::filesystem::exists(u.dir / "data/ui/images/standard/env0.png"));
}

// A PNG that can't be written stops the step false with no message; earlier lines stay.
TEST(StandardImages, UnwritablePngStops)
{
    UiDisc u;
    u.add_file("Media/systemdata/bump_light.tga", line_tga(3));
    u.add_file("Media/systemdata/muteki01.tga", line_tga(2));
    u.add_file("Media/systemdata/wave02.bmp", column_bmp(2));
    u.open();
    // A folder in the PNG's place makes the write fail although the source picture is good.
    std::filesystem::create_directories(u.dir / "data/ui/images/standard/muteki01.png");
    std::string index;
    const auto result =
        uifamily_test::ui_run([&] { return extract::write_standard_images(u.disc, u.context, index); });
    EXPECT_FALSE(result.result);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(index.starts_with("(standard-image (file \"standard/bump_light.png\")"));
    EXPECT_EQ(index.find("muteki01"), std::string::npos);
    // wave02.bmp is a good picture, so its missing PNG shows that the step ended at muteki01.
    EXPECT_FALSE(std::filesystem::exists(u.dir / "data/ui/images/standard/wave02.png"));
}
