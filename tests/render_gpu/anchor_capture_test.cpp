/*
 * Draws a 640 x 480 picture in wider windows and compares how the sides are filled with images
 * that ImageMagick builds from the same picture. The test uploads the picture once, then for each
 * window size rebuilds the swapchain, draws one frame per fill mode and keeps the capture next to
 * its expected image. Only after all three modes are drawn are they compared, since a capture must
 * match its own expectation and clearly miss the other two. A last frame per size checks the
 * blurred fill by its mean brightness.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_video.h>

#include <filesystem>
#include <string>
#include <vector>

#include "render/renderer_core.h"
#include "render/renderer_textures.h"
#include "render/scene_draw_list.h"
#include "render/swapchain.h"
#include "render/upload_batch.h"
#include "render_gpu/support/gpu_fixture.h"
#include "support/test_support.h"
#include "ui/anchors/anchors_file.h"
#include "ui/sprites/texture_keys.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"

namespace {

using render_test::run_command;
using AnchorCapture = render_test::GpuTest;

constexpr const char* kConvert = "/usr/bin/convert";

// Single quotes keep spaces and shell characters in the path literal; the path itself must not
// hold a single quote.
std::string capture_quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

// A 640 x 480 picture of 8-pixel stripes cycling through eight colours, each stripe's colour
// also varying down the picture, so that a flipped strip differs from a repeated one.
bool capture_make_picture(const std::filesystem::path& dir, std::string& out)
{
    // Eighty stripes of 8 pixels make the 640 columns, so the eight colours repeat every 64
    // pixels.
    const char* const colours[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00",
                                   "#ff00ff", "#00ffff", "#ffffff", "#808000"};
    std::string command = std::string(kConvert);
    for (int i = 0; i < 80; ++i)
        command += std::string(" -size 8x240 xc:'") + colours[i % 8] + "'";
    // The stripes are joined into a 640 x 240 row, and its negative is stacked below to reach 480
    // rows.
    command += " +append \\( +clone -negate \\) -append PNG24:" + capture_quoted(dir / "picture.png");
    // The second command writes bare RGBA bytes with no header, which the test can hand to the
    // texture upload as they are.
    return run_command(command, out) &&
           run_command(std::string(kConvert) + " " + capture_quoted(dir / "picture.png") +
                           " -depth 8 rgba:" + capture_quoted(dir / "picture.rgba"),
                       out);
}

// The expected window: the picture between its sides as the fill mode continues them. Tiles
// count outward from the picture's edge; tile i of the left side covers -16 (i + 1) .. -16 i.
bool capture_make_expected(const std::filesystem::path& dir, const std::string& mode, int widen,
                           const std::filesystem::path& expected, std::string& out)
{
    const std::string pic = capture_quoted(dir / "picture.png");
    const std::string left = capture_quoted(dir / "left.png");
    const std::string right = capture_quoted(dir / "right.png");
    const std::string convert = std::string(kConvert) + " ";
    // Clamping needs one edge column, 0 or 639; the other modes need a strip of 16, which on the
    // right starts at 640 - 16 = 624. Dropping the page offset after the crop keeps the strips
    // from being placed by their old position.
    const bool strips = mode == "clamp"
                            ? run_command(convert + pic + " -crop 1x480+0+0 +repage " + left, out) &&
                                  run_command(convert + pic + " -crop 1x480+639+0 +repage " + right, out)
                            : run_command(convert + pic + " -crop 16x480+0+0 +repage " + left, out) &&
                                  run_command(convert + pic + " -crop 16x480+624+0 +repage " + right, out);
    if (!strips)
        return false;
    const std::string side = std::to_string(widen) + "x480";
    // The exclamation mark makes the scale ignore the aspect ratio, so one column stretches to the
    // full side width.
    if (mode == "clamp")
        return run_command(convert + "\\( " + left + " -scale " + side + "! \\) " + pic + " \\( " + right +
                               " -scale " + side + "! \\) +append PNG24:" + capture_quoted(expected),
                           out);
    // One tile more than fits whole, so that the side is covered: 107 / 16 + 1 = 7 tiles are 112
    // columns, and the crop below takes off the surplus 5.
    const int tiles = widen / 16 + 1;
    std::string left_tiles;
    std::string right_tiles;
    for (int i = 0; i < tiles; ++i) {
        // Mirroring flips the tile that touches the picture, tile 0, and then every second one
        // outward, so that equal columns meet at the seams.
        const bool flipped = mode == "mirror" && i % 2 == 0;
        // Tiles are counted outward, so a new one goes in front of the list on the left and at its
        // end on the right.
        left_tiles = (flipped ? "\\( " + left + " -flop \\) " : left + " ") + left_tiles;
        right_tiles += flipped ? "\\( " + right + " -flop \\) " : right + " ";
    }
    // Cropping the left side from the east and the right side from the west keeps the columns next
    // to the picture and cuts the partial tile at the window's outer edge. Resetting the gravity
    // keeps it from affecting the joins that follow.
    return run_command(convert + "\\( " + left_tiles + "+append -gravity east -crop " + side +
                           "+0+0 +repage +gravity \\) " + pic + " \\( " + right_tiles +
                           "+append -gravity west -crop " + side +
                           "+0+0 +repage +gravity \\) +append PNG24:" + capture_quoted(expected),
                       out);
}

// Pixels that differ between two pictures in the columns x .. x + w.
long capture_columns_ae(const std::filesystem::path& a, const std::filesystem::path& b, int x, int w)
{
    const std::string crop = "[" + std::to_string(w) + "x480+" + std::to_string(x) + "+0]";
    std::string out;
    // The compare tool prints its count on the error stream, hence the redirect. It also exits
    // with failure when the pictures merely differ, so the command's result is not used; text that
    // is not a number makes std::stol throw and the test fail.
    run_command("compare -metric AE '" + a.string() + crop + "' '" + b.string() + crop + "' null: 2>&1", out);
    return std::stol(out);
}

// Draws the picture full-frame through the Ui with one anchor rule and captures the window.
class AnchorCaptureFrame {
public:
    // Writes the rule to a file, reads it back through the anchors reader and sets up one screen
    // with one quad. A constructor returns nothing, so the outcome of the read stays in ok for the
    // caller to check before drawing.
    AnchorCaptureFrame(Renderer& renderer, std::int32_t texture, const std::string& rule,
                       const std::string& dir)
    {
        qt_test::write_file(std::filesystem::path(dir) / "anchors.sexp",
                            "(screen test (states 1) " + rule + ")\n");
        std::string message;
        ok = anchors_read_file(ui.anchors, dir + "/anchors.sexp", message);
        ui.renderer = &renderer;
        ui.images = {"picture"};
        // The cache entry ties the name to the texture already uploaded, so the Ui needs no image
        // file for it.
        ui.texture_cache["picture"] = TextureSlot{texture, 640, 480};
        SpriteQuad quad;
        quad.key = kSpriteKeyBase;
        quad.src_x1 = 640.0f;
        quad.src_y1 = 480.0f;
        quad.sheet_w = 640.0f;
        quad.sheet_h = 480.0f;
        quad.w = 640.0f;
        quad.h = 480.0f;
        quad.blend = 300;
        ui.draw_list = {quad};
        ui_set_screen(ui, 1);
    }
    bool ok = false;
    // Holds a pointer to the renderer, which therefore has to outlive this frame.
    Ui ui;
};

TEST_F(AnchorCapture, FillsContinueThePicturesEdgesAtSixteenAndTwentyOneByNine)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    qt_test::TempDir dir;
    std::string out;
    ASSERT_TRUE(capture_make_picture(dir.path(), out)) << out;
    const std::string rgba = qt_test::read_file(dir / "picture.rgba");
    ASSERT_EQ(rgba.size(), 640u * 480u * 4u);
    const std::int32_t texture = renderer_create_texture(
        renderer, 640, 480, std::span(reinterpret_cast<const std::uint8_t*>(rgba.data()), rgba.size()));
    ASSERT_GE(texture, 0) << SDL_GetError();
    ASSERT_TRUE(vk_flush_uploads(core)) << SDL_GetError();

    struct Window {
        int w;
        int widen; // at one pixel per unit: (w - 640) / 2
    };
    // 16:9 and 21:9 at a height of 480, so that a texel is a pixel.
    const Window windows[] = {{854, 107}, {1120, 240}};
    for (const Window& window : windows) {
        // The loop variable hides the fixture's window, so the fixture's one is reached through
        // this.
        ASSERT_TRUE(SDL_SetWindowSize(this->window, window.w, 480));
        ASSERT_TRUE(SDL_SyncWindow(this->window));
        core.rebuild_needed = 1;
        ASSERT_TRUE(vk_build_swapchain(renderer)) << SDL_GetError();
        ASSERT_EQ(renderer.target_width, window.w);
        ASSERT_EQ(renderer.target_height, 480);
        // Both lists are filled in the same order, so one index pairs a capture with its own
        // expectation.
        std::vector<std::filesystem::path> shots;
        std::vector<std::filesystem::path> expectations;
        for (const std::string mode : {"mirror", "tile", "clamp"}) {
            const std::string what = mode + " at " + std::to_string(window.w);
            AnchorCaptureFrame frame(renderer, texture, "(size 640 480 extend " + mode + " 16)",
                                     dir.path().string());
            ASSERT_TRUE(frame.ok) << what;
            ui_draw_frame(frame.ui);
            const std::filesystem::path shot = dir / (mode + std::to_string(window.w) + ".png");
            ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, shot.string()))
                << SDL_GetError();
            const std::filesystem::path expected = dir / (mode + std::to_string(window.w) + "-expected.png");
            ASSERT_TRUE(capture_make_expected(dir.path(), mode, window.widen, expected, out))
                << what << ": " << out;
            shots.push_back(shot);
            expectations.push_back(expected);
        }
        // The sprite path places quads half a pixel off, so a texel edge may land a
        // column off: a few pixels on each stripe edge may differ, a wrong fill differs widely.
        const int widen = window.widen;
        // The pixels in one side: 107 * 480 = 51360 at the narrower window. The own mode may then
        // differ in 7704 of them, and another mode must differ in more than 20544.
        const long side = long(widen) * 480;
        for (std::size_t m = 0; m < shots.size(); ++m) {
            // The first columns of the two sides: 0 and, for a widen of 107, 747.
            for (const int x : {0, widen + 640}) {
                const std::string what = shots[m].filename().string() + " at column " + std::to_string(x);
                for (std::size_t other = 0; other < shots.size(); ++other) {
                    const long ae = capture_columns_ae(shots[m], expectations[other], x, widen);
                    if (other == m)
                        EXPECT_LE(ae, side * 3 / 20) << what;
                    else
                        EXPECT_GT(ae, side * 2 / 5) << what << " against " << expectations[other].filename();
                }
            }
            EXPECT_LE(capture_columns_ae(shots[m], expectations[m], widen, 640), 640L * 480 * 3 / 20);
        }

        // Blur: a dimmed copy fills the sides, darker than the picture's own edge.
        AnchorCaptureFrame frame(renderer, texture, "(size 640 480 blur 12 0.5)", dir.path().string());
        ASSERT_TRUE(frame.ok);
        ui_draw_frame(frame.ui);
        const std::filesystem::path shot = dir / ("blur" + std::to_string(window.w) + ".png");
        ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, shot.string()));
        // The crop stops two columns short of the picture, so that a blended seam column does not
        // enter the mean.
        ASSERT_TRUE(run_command(std::string(kConvert) + " " + capture_quoted(shot) + " -crop " +
                                    std::to_string(window.widen - 2) + "x480+0+0 -format '%[fx:mean]' info:",
                                out));
        const double margin = std::stod(out);
        ASSERT_TRUE(run_command(std::string(kConvert) + " " + capture_quoted(dir / "picture.png") +
                                    " -format '%[fx:mean]' info:",
                                out));
        const double picture = std::stod(out);
        // The lower bound catches a side left black, the upper one a copy that was not dimmed. The
        // picture's lower half is the negative of its upper half, so its mean is 0.5 and the upper
        // bound 0.375.
        EXPECT_GT(margin, 0.05) << "the side is covered at " << window.w;
        EXPECT_LT(margin, picture * 0.75) << "and dimmed at " << window.w;
    }
}

} // namespace
