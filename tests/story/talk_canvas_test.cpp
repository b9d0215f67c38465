/*
 * Builds lists of sprite quads, has them sorted, drawn into an RGBA canvas and saved as PNG, and
 * checks the resulting bytes. The fixture keeps one canvas, one table from picture key to file
 * path and one temporary folder, so a test writes a picture, enters its path under a key, gives
 * that key to a quad and calls build. A picture has to be on disk before the build that draws it.
 * The first tests check hand-worked pixels, while the two random ones pass the same input to a
 * Python program and compare its answer with the canvas.
 */
#include "story/talk_canvas.h"

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include "story/talk_sprite_add.h"
#include "support/test_support.h"

namespace {

// Lets unique_ptr destroy a surface on every way out of a scope, including the early return of a
// failed ASSERT.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_DestroySurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A test picture: pixel (x, y) is R = x mod 256, G = x div 256, B = y mod 255 + 1, opaque.
void write_picture(const std::string& path, int width, int height)
{
    // SDL_CreateSurfaceFrom borrows this buffer instead of copying it. Declared before the
    // surface, the vector is destroyed after it, so the pixels stay valid through the save.
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            // Pixel (300, 260) becomes R 44, G 1, B 6. Blue runs from 1 to 255, so a sampled texel
            // can't be mistaken for the black background.
            p[0] = std::uint8_t(x % 256);
            p[1] = std::uint8_t(x / 256);
            p[2] = std::uint8_t(y % 255 + 1);
            p[3] = 255;
        }
    }
    const SurfacePtr s(SDL_CreateSurfaceFrom(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4));
    // A failed ASSERT returns from this helper alone. The calling test is marked as failed but
    // goes on running.
    ASSERT_TRUE(s && IMG_SavePNG(s.get(), path.c_str())) << SDL_GetError();
}

// Makes a quad without a picture: key -1 has the rectangle filled with its colour. The colour is
// packed as 0xAARRGGBB, opaque red by default, and the order goes into the blend field.
SpriteQuad plain(float x, float y, float w, float h, std::int32_t order, std::uint32_t colour = 0xffff0000u)
{
    SpriteQuad q;
    q.key = -1;
    q.x = x;
    q.y = y;
    q.w = w;
    q.h = h;
    q.blend = order;
    q.color = colour;
    return q;
}

class TalkCanvasTest : public ::testing::Test {
protected:
    // Rows follow each other without padding, four bytes a pixel. Nothing checks the range: x =
    // 640 on a 640 wide canvas would read the first pixel of the next row.
    const std::uint8_t* pixel(int x, int y) const
    {
        return &canvas.pixels[(std::size_t(y) * std::size_t(canvas.width) + std::size_t(x)) * 4];
    }
    // Packs a pixel as 0xRRGGBB and drops its alpha, so a test that cares about alpha has to read
    // pixel(x, y)[3].
    std::uint32_t rgb(int x, int y) const
    {
        const std::uint8_t* p = pixel(x, y);
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    // Takes the list by value, which leaves the caller's list in its own order. The background is
    // opaque black, so an untouched pixel reads as 0 through rgb().
    void build(std::vector<SpriteQuad> draws) { talk_canvas_build(canvas, in_use, draws, 0xff000000u); }
    qt_test::TempDir dir;
    // Also holds the pictures loaded so far. They outlast a build, and the tests that build twice
    // rely on that.
    TalkCanvas canvas;
    TexturesInUse in_use;
};

TEST_F(TalkCanvasTest, DrawOrder)
{
    // The x position serves as a name for each quad, so the sorted list can be read back as a list
    // of x values. The two quads of order 20, x = 0 and x = 1, must keep their list order.
    std::vector<SpriteQuad> draws = {
        plain(0, 0, 1, 1, 20),   plain(1, 0, 1, 1, 20),   plain(2, 0, 1, 1, 3), plain(3, 0, 1, 1, 0x7fff),
        plain(4, 0, 1, 1, 5000), plain(5, 0, 1, 1, 4095), plain(6, 0, 1, 1, -1)};
    talk_sort_draws(draws);
    std::vector<float> xs;
    for (const SpriteQuad& q : draws)
        xs.push_back(q.x);
    // Class 0, then class 12 by signed order, then 14, then 15.
    EXPECT_EQ(xs, (std::vector<float>{2, 6, 0, 1, 5, 4, 3}));
}

TEST_F(TalkCanvasTest, RectanglesAndClipping)
{
    // The same rectangle is drawn at orders 100 and 5000 to show that clipping depends on the
    // order: the first starts at column 32, the second at column 0. The left edge -10.5 rounds
    // down to -11, so 60 columns end at 48.
    build({plain(-10.5f, 100, 60, 1, 100), plain(-10.5f, 200, 60, 1, 5000), plain(100, 300, 20.5f, 1, 5000),
           plain(100, 310, 0, 1, 5000), plain(0, 400, 10, 1, 5000, 0x80ffffffu),
           plain(0, 410, 10, 1, 5000, 0x00ffffffu)});
    EXPECT_EQ(canvas.pixels.size(), 640u * 480 * 4);
    EXPECT_EQ(rgb(31, 100), 0u);
    EXPECT_EQ(rgb(32, 100), 0xff0000u);
    EXPECT_EQ(rgb(48, 100), 0xff0000u); // from column -11, 60 wide
    EXPECT_EQ(rgb(49, 100), 0u);
    EXPECT_EQ(rgb(0, 200), 0xff0000u);
    EXPECT_EQ(rgb(120, 300), 0xff0000u); // 20.5 covers 21 columns
    EXPECT_EQ(rgb(121, 300), 0u);
    EXPECT_EQ(rgb(100, 310), 0u);
    // White at alpha 0x80 over black gives 255 * 128 / 255 = 128, which is 0x80 in each channel.
    EXPECT_EQ(rgb(5, 400), 0x808080u);
    EXPECT_EQ(rgb(5, 410), 0u);
    // A source of alpha 0 must leave the opaque background's alpha alone as well as its colour.
    EXPECT_EQ(pixel(5, 410)[3], 255);
}

TEST_F(TalkCanvasTest, PicturesThroughTheSheet)
{
    const std::string file = (dir / "big.png").string();
    write_picture(file, 512, 512);
    in_use[7] = file;
    // The sheet is declared as 256 x 256 while the file is 512 x 512. Source rectangles are in
    // sheet units, so this one covers the whole file and one sheet unit spans two texels.
    SheetImage half;
    half.slot = 7;
    half.rect = {0, 0, 256, 256};
    half.sheet = {256, 256};
    SheetImage none = half;
    none.sheet = {0, 0};
    std::vector<SpriteQuad> draws;
    talk_sprite_add(draws, {half, none}, 0, 5000, 0xffffffffu, 0, 0, 0, 1.0f);
    talk_sprite_add(draws, {half, none}, 1, 5000, 0xffffffffu, 0, 300, 0, 1.0f);
    ASSERT_EQ(draws.size(), 2u);
    // The sequence number follows from the quad's place in the list when it was added.
    EXPECT_EQ(draws[1].sequence, 1);
    build(draws);
    // Every second texel of the file: pixel j samples texel 2j + 1.
    for (const int j : {0, 1, 100, 127, 128, 255}) {
        // The middle of pixel j lies at (j + 0.5) * 2 = 2j + 1 in the file. For j = 128 that is
        // texel 257: along the row R 1, G 1, B 2, and down the column R 1, G 0, B 3.
        const int t = 2 * j + 1;
        EXPECT_EQ(rgb(j, 0), std::uint32_t(((t % 256) << 16) | ((t / 256) << 8) | 2)) << j;
        EXPECT_EQ(rgb(0, j), std::uint32_t((1 << 16) | (t % 255 + 1))) << j;
    }
    EXPECT_EQ(rgb(300, 0), 1u); // a sheet of no size samples texel (0, 0)
    EXPECT_EQ(rgb(555, 255), 1u);
    EXPECT_EQ(rgb(556, 0), 0u); // 256 wide from 300
}

TEST_F(TalkCanvasTest, MissingPictures)
{
    // Key 3 has a path with no file behind it, and key 4 is not entered in the table at all.
    // Neither may fall back to a fill, which would show up as white.
    in_use[3] = (dir / "absent.png").string();
    SpriteQuad q = plain(0, 0, 50, 50, 5000, 0xffffffffu);
    q.key = 3;
    SpriteQuad unentered = q;
    unentered.key = 4;
    testing::internal::CaptureStderr();
    build({q, unentered});
    // The second build must add no message, because the failed load is remembered as an entry with
    // empty pixels. Key 4 leaves neither an entry nor a message.
    build({q, unentered});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("talk canvas: " + in_use[3] + ": ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(rgb(10, 10), 0u);
    ASSERT_EQ(canvas.pictures.size(), 1u);
    EXPECT_TRUE(canvas.pictures.begin()->second.rgba.empty());
}

// A texture a set leaves without a file name is no picture: an empty path is skipped quietly,
// a path that is only the set's folder with one line saying so, and neither is opened.
TEST_F(TalkCanvasTest, EmptyPictureNamesAreNoPictures)
{
    in_use[3] = "";
    in_use[4] = dir.path().string() + "/set/";
    SpriteQuad gap = plain(0, 0, 50, 50, 5000, 0xffffffffu);
    gap.key = 3;
    SpriteQuad folder = gap;
    folder.key = 4;
    testing::internal::CaptureStderr();
    build({gap, folder});
    // Repeats the build to show that the folder's message is printed once and then remembered, as
    // the exact comparison below requires.
    build({gap, folder});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "talk canvas: picture name is empty (" + in_use[4] + ")\n");
    EXPECT_EQ(rgb(10, 10), 0u);
    EXPECT_EQ(canvas.pictures.size(), 2u);
}

TEST_F(TalkCanvasTest, SaveScales)
{
    build({plain(0, 0, 1, 1, 5000, 0xff102030u)});
    struct Case {
        std::int32_t scale;
        int width, height;
    };
    // Scales below 1 are saved as scale 1, so 0 and -3 both give 640 x 480.
    for (const Case& c : {Case{2, 1280, 960}, Case{0, 640, 480}, Case{-3, 640, 480}}) {
        // Adding 5 keeps the number in the file name positive and gives each case its own file:
        // out7, out5 and out2.
        const std::string path = (dir / ("out" + std::to_string(c.scale + 5) + ".png")).string();
        ASSERT_TRUE(talk_canvas_save_png(canvas, path, c.scale)) << SDL_GetError();
        const SurfacePtr read(IMG_Load(path.c_str()));
        ASSERT_TRUE(read) << SDL_GetError();
        EXPECT_EQ(read->w, c.width) << c.scale;
        EXPECT_EQ(read->h, c.height) << c.scale;
        // ImageMagick reads the file the same, so the PNG is no private dialect of SDL's.
        const std::string cmd = "identify -format '%w %h' " + path;
        FILE* pipe = popen(cmd.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        int w = 0, h = 0;
        // This is an EXPECT so that pclose below is still reached when the command prints nothing.
        // The sizes then stay 0 and fail the checks after it.
        EXPECT_EQ(std::fscanf(pipe, "%d %d", &w, &h), 2) << cmd;
        pclose(pipe);
        EXPECT_EQ(w, c.width) << cmd;
        EXPECT_EQ(h, c.height) << cmd;
    }
    // A 2 x 2 canvas at scale 2: each pixel a 2 x 2 block.
    TalkCanvas small;
    // The size is set before the build, which allocates and fills the pixels to match it.
    small.width = 2;
    small.height = 2;
    std::vector<SpriteQuad> draws = {plain(1, 1, 1, 1, 5000, 0xff0000ffu)};
    talk_canvas_build(small, in_use, draws, 0xff00ff00u);
    const std::string path = (dir / "small.png").string();
    ASSERT_TRUE(talk_canvas_save_png(small, path, 2));
    const SurfacePtr read(IMG_Load(path.c_str()));
    ASSERT_TRUE(read);
    // The loader picks the pixel format itself, so the surface is converted before single bytes
    // are read at fixed offsets. Rows are stepped by pitch, which may be larger than width * 4.
    const SurfacePtr rgba(SDL_ConvertSurface(read.get(), SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(rgba);
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels);
    EXPECT_EQ(p[1], 255);                           // (0, 0) green
    // Canvas pixel (1, 1) fills columns 2 to 3 and rows 2 to 3 of the saved picture. The offset is
    // row * pitch + column * 4 + channel, with channel 2 for blue.
    EXPECT_EQ(p[rgba->pitch * 3 + 3 * 4 + 2], 255); // (3, 3) blue
    EXPECT_EQ(p[rgba->pitch * 2 + 2 * 4 + 2], 255); // (2, 2) blue
    EXPECT_EQ(p[rgba->pitch * 1 + 1 * 4 + 1], 255); // (1, 1) green
    TalkCanvas unbuilt;
    // A canvas that was not built has no pixels to save, so the call must report failure.
    EXPECT_FALSE(talk_canvas_save_png(unbuilt, path, 1));
}

} // namespace

namespace {

TEST_F(TalkCanvasTest, RandomQuadsAgainstNumpy)
{
    // The fixed seed makes a failure repeatable. Another standard library may turn it into other
    // floats, which does no harm because the canvas and the model get the same list.
    std::mt19937 random(92);
    const std::string picture = (dir / "noise.png").string();
    {
        std::vector<std::uint8_t> rgba(64 * 48 * 4);
        for (std::uint8_t& b : rgba)
            b = std::uint8_t(random());
        const SurfacePtr s(SDL_CreateSurfaceFrom(64, 48, SDL_PIXELFORMAT_RGBA32, rgba.data(), 64 * 4));
        ASSERT_TRUE(s && IMG_SavePNG(s.get(), picture.c_str()));
    }
    in_use[0] = picture;
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<SpriteQuad> draws;
    for (int n = 0; n < 500; ++n) {
        SpriteQuad q;
        q.key = random() % 2 ? 0 : -1;
        // Positions and sizes reach past all four canvas edges, so many quads are cut or fall
        // wholly outside.
        q.x = uniform(-100, 700);
        q.y = uniform(-100, 550);
        q.w = uniform(0, 200);
        q.h = uniform(0, 150);
        q.src_x0 = uniform(-10, 60);
        q.src_y0 = uniform(-10, 60);
        // The second source edge may lie before the first, which mirrors the picture, and either
        // may lie outside the sheet.
        q.src_x1 = q.src_x0 + uniform(-20, 80);
        q.src_y1 = q.src_y0 + uniform(-20, 80);
        // Includes a sheet of no size and one with a fractional size, besides the picture's own
        // width of 64.
        const float sheets[] = {0.0f, 1.0f, 32.0f, 64.0f, 100.5f};
        q.sheet_w = sheets[random() % 5];
        q.sheet_h = sheets[random() % 5];
        q.color = std::uint32_t(random());
        if (random() % 4 == 0)
            q.color |= 0xff000000u;
        q.alpha = random() % 3 == 0 ? 1.0f : uniform(0, 1);
        // Spreads the quads over the drawing classes, with values on both sides of class borders
        // and a negative one.
        const std::int32_t orders[] = {0, 8, 100, 257, 4096, 5000, 0x7fff, 0x8000, -1};
        q.blend = orders[random() % 9];
        q.sequence = n;
        draws.push_back(q);
    }
    build(draws);
    // build() sorted its own copy; the model takes the list in the same draw order.
    talk_sort_draws(draws);
    const std::string quads = (dir / "quads.txt").string();
    {
        std::string text;
        char line[512];
        for (const SpriteQuad& q : draws) {
            // Nine significant digits are enough to restore a float exactly, so the model computes
            // with the same values as the canvas.
            std::snprintf(line, sizeof line,
                          "%d %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %u %.9g %d\n", q.key, q.x,
                          q.y, q.w, q.h, q.src_x0, q.src_y0, q.src_x1, q.src_y1, q.sheet_w, q.sheet_h,
                          q.color, q.alpha, q.blend);
            text += line;
        }
        qt_test::write_file(quads, text);
    }
    const std::string out = (dir / "model.rgba").string();
    const std::string cmd =
        std::string(QT_SYSTEM_PYTHON3) + " " + QT_CANVAS_MODEL + " " + quads + " " + picture + " " + out;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const std::string model = qt_test::read_file(out);
    ASSERT_EQ(model.size(), canvas.pixels.size());
    std::size_t differ = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < model.size(); ++i) {
        // The count goes up only on a mismatch, and the first one also notes its index. The cast
        // is needed because char may be signed.
        if (std::uint8_t(model[i]) != canvas.pixels[i] && differ++ == 0)
            first = i;
    }
    // Byte 2570, for example, is pixel 642, channel 2: the blue of column 2 in row 1.
    EXPECT_EQ(differ, 0u) << "first at pixel " << first / 4 << " channel " << first % 4;
}

} // namespace

namespace {

// Over opaque destinations the canvas blends like Pillow's alpha_composite, within rounding.
TEST_F(TalkCanvasTest, OpaqueDestinationsLikePillow)
{
    // Each case has its own column in row 20: an opaque destination pixel first, then the source
    // over it. Both use order 5000, so the outcome depends on equal orders keeping their list
    // order.
    constexpr int kCases = 200;
    std::mt19937 random(7);
    auto byte = [&] { return std::uint8_t(random()); };
    std::vector<std::uint8_t> texels(kCases * 4);
    std::vector<SpriteQuad> draws;
    std::string cases;
    for (int j = 0; j < kCases; ++j) {
        const std::uint8_t d[3] = {byte(), byte(), byte()};
        draws.push_back(plain(float(j), 20, 1, 1, 5000, 0xff000000u | (d[0] << 16) | (d[1] << 8) | d[2]));
        std::uint8_t s[4] = {byte(), byte(), byte(), byte()};
        // Even cases take the source from a picture texel and odd ones from the fill colour, so
        // both paths are held to the same blend.
        if (j % 2 == 0) {
            std::copy(s, s + 4, &texels[std::size_t(j) * 4]);
            SpriteQuad q = plain(float(j), 20, 1, 1, 5000, 0xffffffffu);
            q.key = 0;
            // On a sheet of 200 x 1, the size of the picture, the range j to j + 1 is exactly
            // texel j.
            q.src_x0 = float(j);
            q.src_x1 = float(j + 1);
            q.src_y1 = 1;
            q.sheet_w = kCases;
            q.sheet_h = 1;
            draws.push_back(q);
        } else {
            draws.push_back(plain(float(j), 20, 1, 1, 5000,
                                  (std::uint32_t(s[3]) << 24) | (s[0] << 16) | (s[1] << 8) | s[2]));
        }
        // One case a line: destination R G B, then source R G B A. The answers are read back in
        // this order, so line j belongs to column j.
        cases += std::to_string(d[0]) + " " + std::to_string(d[1]) + " " + std::to_string(d[2]) + " " +
                 std::to_string(s[0]) + " " + std::to_string(s[1]) + " " + std::to_string(s[2]) + " " +
                 std::to_string(s[3]) + "\n";
    }
    const std::string picture = (dir / "texels.png").string();
    const SurfacePtr surface(
        SDL_CreateSurfaceFrom(kCases, 1, SDL_PIXELFORMAT_RGBA32, texels.data(), kCases * 4));
    ASSERT_TRUE(surface && IMG_SavePNG(surface.get(), picture.c_str()));
    in_use[0] = picture;
    build(draws);

    const std::string cases_path = (dir / "cases.txt").string();
    qt_test::write_file(cases_path, cases);
    const std::string cmd = std::string(QT_SYSTEM_PYTHON3) + " " + QT_PILLOW_COMPOSITE + " " + cases_path;
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    int j = 0;
    int r = 0, g = 0, b = 0, a = 0;
    // Stops early if the script prints too few or malformed lines. The count after the loop turns
    // that into a failure instead of a pass over fewer cases.
    while (j < kCases && std::fscanf(pipe, "%d %d %d %d", &r, &g, &b, &a) == 4) {
        const std::uint8_t* p = pixel(j, 20);
        // Colours may be one step apart because the two sides may round differently, but alpha has
        // to match exactly.
        EXPECT_NEAR(p[0], r, 1) << j;
        EXPECT_NEAR(p[1], g, 1) << j;
        EXPECT_NEAR(p[2], b, 1) << j;
        EXPECT_EQ(p[3], a) << j;
        ++j;
    }
    pclose(pipe);
    EXPECT_EQ(j, kCases) << cmd;
}

} // namespace
