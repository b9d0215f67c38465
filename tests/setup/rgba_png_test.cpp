/*
 * Writes small RGBA pictures with write_rgba_png and checks the files with outside readers instead
 * of the project's own code. Pillow gives back the pixel bytes and pngcheck judges the file's
 * structure; where a tool is missing, its test is skipped. The failure tests check the return
 * value and the text left in SDL_GetError.
 */
#include "setup/rgba_png.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

// What Pillow reads from a PNG file: its mode, size and pixel bytes in hex.
std::string pillow_reads(const std::string& path)
{
    const std::string command = std::string("'") + QT_PIL_PYTHON +
                                "' -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                                "print(im.mode, im.size[0], im.size[1], im.tobytes().hex())\" '" +
                                path + "'";
    // With pclose as the deleter the child is reaped on return. The deleter isn't run when popen
    // gives null; the result is then an empty string, which matches no expected picture.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    for (int c = pipe ? std::fgetc(pipe.get()) : EOF; c != EOF && c != '\n'; c = std::fgetc(pipe.get())) {
        out.push_back(static_cast<char>(c));
    }
    return out;
}

TEST(RgbaPng, PixelsRoundTripThroughPillow)
{
    if (std::string(QT_PIL_PYTHON).empty()) {
        GTEST_SKIP() << "no Python with Pillow";
    }
    qt_test::TempDir dir;
    // Two rows of three pixels, with alphas 255, 128, 0, 4, 253 and 255. The third is blue with
    // alpha 0, so a writer that dropped or premultiplied colour would give other hex.
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0,   255, 0,   128, 0,  0,  255, 0,
                                              1,   2, 3, 4,   250, 251, 252, 253, 16, 32, 64,  255};
    const std::string path = (dir / "picture.png").string();
    ASSERT_TRUE(write_rgba_png(path, 3, 2, pixels.data())) << SDL_GetError();
    EXPECT_EQ(pillow_reads(path), "RGBA 3 2 ff0000ff00ff00800000ff0001020304fafbfcfd102040ff");
}

TEST(RgbaPng, PngcheckAcceptsTheFile)
{
    qt_test::TempDir dir;
    std::vector<std::uint8_t> pixels(3 * 5 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 7);
    const std::string path = (dir / "picture.png").string();
    ASSERT_TRUE(write_rgba_png(path, 3, 5, pixels.data())) << SDL_GetError();
    const std::string command = "pngcheck -q '" + path + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // The shell also returns non-zero when pngcheck isn't installed, so a failure becomes a skip
    // only if the second command confirms that.
    if (status != 0 && std::system("command -v pngcheck > /dev/null") != 0)
        GTEST_SKIP() << "no pngcheck: scripts/deps.sh installs it";
    EXPECT_EQ(status, 0);
}

TEST(RgbaPng, APathThroughAFileFails)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "file.txt", "not a folder");
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    // Cleared first, so text found afterwards comes from this call.
    SDL_ClearError();
    EXPECT_FALSE(write_rgba_png((dir / "file.txt/picture.png").string(), 1, 1, pixel));
    EXPECT_STRNE(SDL_GetError(), "");
}

TEST(RgbaPng, NoSideOfZeroPixels)
{
    qt_test::TempDir dir;
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    // Only 4 x 0 gets a real pointer; the other three have a width of 0 or less and pass null, so
    // the size has to be refused before pixels are read.
    for (const auto& [width, height] :
         {std::pair{0, 4}, std::pair{4, 0}, std::pair{0, 0}, std::pair{-1, 1}}) {
        const std::string path = (dir / "empty.png").string();
        EXPECT_FALSE(write_rgba_png(path, width, height, width > 0 ? pixel : nullptr))
            << width << "x" << height;
        EXPECT_EQ(std::string(SDL_GetError()), "a picture of " + std::to_string(width) + " x " +
                                                   std::to_string(height) + " pixels can't be a PNG");
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

} // namespace
