/*
 * Checks the conversion of single TGA and BMP files to RGBA in memory. The expected values come
 * from Pillow through a Python script, from bytes worked out by hand, and from SDL's BMP loader
 * for its error texts. SystemPictureTest makes the fixture pictures once for its suite, and its
 * tests read them from a shared folder. The name given to the converter picks the path: a
 * lower-case .tga ending means TGA, and other names go to the BMP side, where the header is
 * checked before SDL loads the file.
 */
#include "extract/systemdata/system_picture.h"

#include <SDL3/SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "setup/rgba_png.h"
#include "support/test_support.h"

namespace {

// The quotes keep spaces in the interpreter's or script's path from splitting the command; callers
// quote the paths in the arguments.
int fixtures_run(const std::string& arguments)
{
    const std::string command =
        std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_SYSTEM_PICTURE_FIXTURES + "' " + arguments;
    return std::system(command.c_str());
}

std::vector<std::uint8_t> fixture_bytes(const std::filesystem::path& path)
{
    const std::string text = qt_test::read_file(path);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Pillow's reading: width, height, then RGBA rows.
extract::SystemPicture pillow_reading(const std::filesystem::path& file, const std::filesystem::path& out)
{
    extract::SystemPicture picture;
    if (fixtures_run("decode '" + file.string() + "' '" + out.string() + "'") != 0) {
        ADD_FAILURE() << "Pillow can't read " << file;
        // The empty picture lets the caller go on to its comparisons; the test has already been
        // marked as failed.
        return picture;
    }
    const std::vector<std::uint8_t> bytes = fixture_bytes(out);
    std::uint32_t size[2];
    // The two sides are copied as they lie in the file, so the script has to write them in this
    // machine's byte order.
    std::memcpy(size, bytes.data(), 8);
    picture.width = std::int32_t(size[0]);
    picture.height = std::int32_t(size[1]);
    picture.rgba.assign(bytes.begin() + 8, bytes.end());
    return picture;
}

// Each row's pixels in the other order.
void mirror_rows(extract::SystemPicture& picture)
{
    for (std::int32_t y = 0; y < picture.height; ++y) {
        // Half the width is enough, since each step swaps two pixels. In a row of 3, only x = 0
        // runs: it swaps pixels 0 and 2 and leaves the middle one alone. Four bytes move together,
        // so the channel order within a pixel stays.
        for (std::int32_t x = 0; x < picture.width / 2; ++x) {
            std::uint8_t* row = picture.rgba.data() + std::size_t(y) * std::size_t(picture.width) * 4;
            std::swap_ranges(row + 4 * x, row + 4 * x + 4, row + 4 * (picture.width - 1 - x));
        }
    }
}

// gtest builds a new object for each test, so the folder is static and the script runs once for
// the suite. Tests share the pictures and must leave them unchanged.
class SystemPictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new qt_test::TempDir();
        ASSERT_EQ(fixtures_run("make '" + (*folder_ / "pictures").string() + "'"), 0);
    }
    static void TearDownTestSuite()
    {
        // Deleted here, the folder object ends with the suite and not at program exit.
        delete folder_;
        folder_ = nullptr;
    }
    // The fixture pictures, and beside them what the tests write.
    static std::filesystem::path pictures() { return *folder_ / "pictures"; }
    // This is the parent of pictures(), so output written here can't replace a fixture picture
    // unless its path leads into that folder.
    static std::filesystem::path scratch() { return folder_->path(); }

private:
    static qt_test::TempDir* folder_;
};

qt_test::TempDir* SystemPictureTest::folder_ = nullptr;

// Pillow's reading, mirrored where the TGA asks for right-to-left rows (which the family
// ignores), or only its colours where Pillow drops a BMP's alpha bytes.
enum class Oracle { Pillow, PillowMirrored, PillowColours };

TEST_F(SystemPictureTest, ReadsWhatPillowReads)
{
    const std::pair<const char*, Oracle> cases[] = {
        {"bottom_first.tga", Oracle::Pillow},
        {"top_first.tga", Oracle::Pillow},
        {"alpha.tga", Oracle::Pillow},
        {"odd.tga", Oracle::Pillow},
        {"mirrored.tga", Oracle::PillowMirrored},
        {"pillow24.bmp", Oracle::Pillow},
        {"pillow32.bmp", Oracle::PillowColours},
        {"magick.bmp", Oracle::Pillow},
        {"magick_bmp3.bmp", Oracle::Pillow},
    };
    for (const auto& [name, oracle] : cases) {
        SCOPED_TRACE(name);
        extract::SystemPicture picture;
        std::string error;
        ASSERT_TRUE(extract::convert_system_picture(name, fixture_bytes(pictures() / name), picture, error))
            << error;
        extract::SystemPicture expected = pillow_reading(pictures() / name, scratch() / "pillow.rgba");
        if (oracle == Oracle::PillowMirrored) {
            mirror_rows(expected);
        }
        if (oracle == Oracle::PillowColours) {
            // The alpha bytes are in a file beside the pictures folder, one for each pixel in row
            // order. A 6 x 3 picture has 18 of them against 72 RGBA bytes, hence the factor of 4
            // in the size check.
            const std::vector<std::uint8_t> alpha = fixture_bytes(pictures().string() + ".pillow32.alpha");
            ASSERT_EQ(alpha.size() * 4, expected.rgba.size());
            for (std::size_t i = 0; i < alpha.size(); ++i) {
                expected.rgba[4 * i + 3] = alpha[i];
            }
        }
        EXPECT_EQ(picture.width, expected.width);
        EXPECT_EQ(picture.height, expected.height);
        EXPECT_EQ(picture.rgba, expected.rgba);
    }
}

TEST_F(SystemPictureTest, TgaRowsBottomFirstUnlessBitFive)
{
    extract::SystemPicture bottom;
    extract::SystemPicture top;
    std::string error;
    ASSERT_TRUE(extract::convert_system_picture("a.tga", fixture_bytes(pictures() / "bottom_first.tga"),
                                                bottom, error));
    ASSERT_TRUE(
        extract::convert_system_picture("a.tga", fixture_bytes(pictures() / "top_first.tga"), top, error));
    // Stored pixels (B, G, R): 1 2 3, 4 5 6 / 7 8 9, 10 11 12.
    EXPECT_EQ(bottom.rgba,
              (std::vector<std::uint8_t>{9, 8, 7, 255, 12, 11, 10, 255, 3, 2, 1, 255, 6, 5, 4, 255}));
    // With bit five set, the first stored row is the top one, so pixel 1 2 3 comes out first, as 3
    // 2 1. The 255 is the alpha given to pixels that store none.
    EXPECT_EQ(top.rgba,
              (std::vector<std::uint8_t>{3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 12, 11, 10, 255}));
}

TEST_F(SystemPictureTest, TgaPixelsFollowTheImageIdWithNoColourMapSkipped)
{
    extract::SystemPicture picture;
    std::string error;
    ASSERT_TRUE(extract::convert_system_picture("c.tga", fixture_bytes(pictures() / "colour_map.tga"),
                                                picture, error))
        << error;
    // The fixture's stored bytes are (7 i + 3) mod 256, right after the one-byte ID.
    std::vector<std::uint8_t> stored;
    // Twelve bytes make 2 x 2 pixels of three bytes: 3, 10, 17 and so on up to 80. They all
    // differ, so a wrong starting offset would show.
    for (int i = 0; i < 12; ++i) {
        stored.push_back(std::uint8_t(7 * i + 3));
    }
    // Rows are stored bottom first, so the output begins with the second stored row. Its first
    // pixel is stored as 45, 52, 59 in the order B, G, R and comes out as 59, 52, 45, 255.
    const std::vector<std::uint8_t> expected = {
        stored[8], stored[7], stored[6], 255, stored[11], stored[10], stored[9], 255,
        stored[2], stored[1], stored[0], 255, stored[5],  stored[4],  stored[3], 255};
    EXPECT_EQ(picture.rgba, expected);
}

TEST_F(SystemPictureTest, RefusesWhatIsNotAnUncompressedTrueColourTga)
{
    for (const char* name : {"run_length.tga", "sixteen.tga", "short.tga", "header_only.tga", "empty.tga"}) {
        SCOPED_TRACE(name);
        extract::SystemPicture picture;
        // A marker: if it is still 77 after the refusal, the failed conversion didn't write the
        // width.
        picture.width = 77;
        std::string error;
        EXPECT_FALSE(extract::convert_system_picture(name, fixture_bytes(pictures() / name), picture, error));
        EXPECT_EQ(error, "not an uncompressed true-colour TGA");
        EXPECT_EQ(picture.width, 77);
    }
}

TEST_F(SystemPictureTest, OtherNamesGoToTheBmpLoader)
{
    for (const char* name : {"A.TGA", "not_a_picture.bmp"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> bytes = fixture_bytes(pictures() / name);
        // The reason is the BMP loader's own.
        SDL_ClearError();
        // The stream reads the vector's memory in place, so the bytes must stay alive during the
        // call. Passing true makes SDL close the stream, also when loading fails.
        ASSERT_EQ(SDL_LoadBMP_IO(SDL_IOFromConstMem(bytes.data(), bytes.size()), true), nullptr);
        // Copied into a string at once, because the conversion below can change SDL's error text.
        const std::string loader = SDL_GetError();
        extract::SystemPicture picture;
        std::string error;
        EXPECT_FALSE(extract::convert_system_picture(name, bytes, picture, error));
        // Without this check, two empty texts would pass as equal reasons.
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error, loader);
    }
    extract::SystemPicture picture;
    std::string error;
    // No bytes and no extension: this goes the BMP way and still has to fail with a reason.
    EXPECT_FALSE(extract::convert_system_picture("empty", {}, picture, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SystemPictureTest, ACutOffBmpHasAReasonOfItsOwn)
{
    std::vector<std::uint8_t> bytes = fixture_bytes(pictures() / "pillow24.bmp");
    // The header stays whole and still promises the rows that the file no longer has in full.
    bytes.resize(bytes.size() - 10);
    // SDL keeps an error text until it is replaced or cleared. Planting one shows whether an old
    // text is passed on as the reason for this file.
    SDL_SetError("left from an earlier file");
    extract::SystemPicture picture;
    std::string error;
    EXPECT_FALSE(extract::convert_system_picture("cut.bmp", bytes, picture, error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error, "left from an earlier file");
}

TEST(SystemPictureName, TgaOnlyByALowerCaseExtension)
{
    EXPECT_TRUE(extract::is_tga_name("a.tga"));
    EXPECT_TRUE(extract::is_tga_name("a.b.tga"));
    // The extension alone is enough of a name, but the dot is required, as the case without it
    // below shows.
    EXPECT_TRUE(extract::is_tga_name(".tga"));
    EXPECT_FALSE(extract::is_tga_name("A.TGA"));
    EXPECT_FALSE(extract::is_tga_name("a.Tga"));
    EXPECT_FALSE(extract::is_tga_name("tga"));
    EXPECT_FALSE(extract::is_tga_name("a.tga.bmp"));
    EXPECT_FALSE(extract::is_tga_name("a.tgax"));
}

} // namespace

namespace {

TEST_F(SystemPictureTest, ZeroWideTgaConvertsButMakesNoPng)
{
    extract::SystemPicture picture;
    std::string error;
    // A width of zero is no error for the converter: four rows of no pixels give an empty buffer.
    // The refusal comes later, from the PNG writer.
    ASSERT_TRUE(
        extract::convert_system_picture("z.tga", fixture_bytes(pictures() / "zero_wide.tga"), picture, error))
        << error;
    EXPECT_EQ(picture.width, 0);
    EXPECT_EQ(picture.height, 4);
    EXPECT_TRUE(picture.rgba.empty());
    // The buffer is empty, so there is no pixel that could be read through this pointer.
    EXPECT_FALSE(
        write_rgba_png((scratch() / "z.png").string(), picture.width, picture.height, picture.rgba.data()));
}

} // namespace

// A header that claims a huge picture is refused before anything is sized from it, with the
// claimed sides; the picture is left as it was.
TEST(SystemPictureBounds, HugeSidesAreRefusedFromTheHeader)
{
    // Stores the value low byte first, as BMP fields are: 54 becomes 0x36, 0, 0, 0.
    auto put = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
        for (std::size_t k = 0; k < 4; ++k)
            bytes[at + k] = std::uint8_t(value >> (8 * k));
    };
    // An info-header BMP of 24 bits a pixel, its rows all in the file when the sides are small.
    auto bmp = [&](std::int32_t width, std::int32_t height) {
        // The file and info headers take 54 bytes, and 64 bytes of pixels follow. A 4 x 4 picture
        // needs 4 rows of 12 bytes, 48 in all, and fits; 64 x 64 needs 64 rows of 192, 12288 in
        // all, and doesn't.
        std::vector<std::uint8_t> bytes(54 + 64, 0);
        bytes[0] = 'B';
        bytes[1] = 'M';
        put(bytes, 10, 54);
        put(bytes, 14, 40);
        put(bytes, 18, std::uint32_t(width));
        // A negative height keeps its bits in the cast, so -5000 is stored as 0xFFFFEC78. In a BMP
        // it means rows stored top first.
        put(bytes, 22, std::uint32_t(height));
        bytes[26] = 1;
        bytes[28] = 24;
        return bytes;
    };
    std::vector<std::uint8_t> tga(18 + 3 * 8, 0);
    // Type 2 is uncompressed true-colour, so the file passes as the right kind and is refused for
    // its sides.
    tga[2] = 2;
    tga[12] = tga[13] = 0xFF; // 65535 wide
    tga[14] = 2;
    tga[16] = 24;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // The rows of wide.bmp wouldn't fit in the file either, yet the reason names its sides, so the
    // sides are checked before the row data. The height of upside.bmp is reported without its
    // sign.
    const Case cases[] = {
        {"tall.bmp", bmp(4128, 1835401472), "a BMP of 4128 x 1835401472 pixels"},
        {"wide.bmp", bmp(4097, 1), "a BMP of 4097 x 1 pixels"},
        {"upside.bmp", bmp(2, -5000), "a BMP of 2 x 5000 pixels"},
        {"rows_past.bmp", bmp(64, 64), "a BMP cut short of its rows"},
        {"wide.tga", tga, "a TGA of 65535 x 2 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        extract::SystemPicture picture;
        picture.width = 77;
        std::string error;
        EXPECT_FALSE(extract::convert_system_picture(c.name, c.bytes, picture, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(picture.width, 77);
    }
    // A small picture still reaches the loader, and so do sides of none, which it refuses
    // with its own reason.
    extract::SystemPicture picture;
    std::string error;
    EXPECT_TRUE(extract::convert_system_picture("small.bmp", bmp(4, 4), picture, error)) << error;
    EXPECT_EQ(picture.width, 4);
    // A negative width and a height of zero aren't caught by the header checks, so the reason has
    // to be the loader's own text.
    for (const auto& [width, height] : {std::pair{-3, 2}, std::pair{3, 0}}) {
        const std::vector<std::uint8_t> bytes = bmp(width, height);
        SDL_ClearError();
        ASSERT_EQ(SDL_LoadBMP_IO(SDL_IOFromConstMem(bytes.data(), bytes.size()), true), nullptr);
        const std::string loader = SDL_GetError();
        EXPECT_FALSE(extract::convert_system_picture("none.bmp", bytes, picture, error));
        EXPECT_EQ(error, loader) << width << " x " << height;
    }
}
