/*
 * Draws one frame through the video code, composites it into the window and compares the pixels
 * read back with a picture computed here on the CPU. The expected picture is built in the same two
 * stages as the real one: first the 160 x 90 target, then the 320 x 200 window that shows it
 * doubled. Its coordinates and colours repeat those of the draw calls in the test, so a change to
 * one side needs the same change on the other. Small differences are tolerated, and a failure
 * leaves both pictures in the temporary folder.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL_surface.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <cstdlib>
#include <string>

#include "brindle/video/draw_2d.h"
#include "brindle/video/frame_end.h"
#include "brindle/video/sprite_cache.h"
#include "brindle/video/video_lifecycle.h"
#include "brindle/video/video_settings.h"
#include "brindle/video/video_state.h"
#include "brindle/video/video_window_fixture.h"
#include "brindle/video/window_pixels.h"

namespace {

using brindle_test::Rgb;
using brindle_test::WindowPixels;
using FramePicture = brindle_test::VideoWindowTest;

constexpr int kTargetW = 160;
constexpr int kTargetH = 90;
constexpr int kWindowW = 320;
constexpr int kWindowH = 200;
constexpr int kSpriteW = 4;
constexpr int kSpriteH = 2;

// Gives each of the eight sprite pixels a colour of its own: red runs 20, 60, 100, 140 across and
// green 50, 110 down. A mirrored, shifted or smoothed sprite therefore differs from the expected
// picture.
Rgb sprite_pixel(int x, int y)
{
    return {40 * x + 20, 60 * y + 50, 200};
}

// Writes the sprite to disk from the same function that the expected picture uses, so the two
// cannot drift apart, and returns the path as the text that a sprite definition takes.
std::string write_sprite(const std::filesystem::path& path)
{
    SDL_Surface* surface = SDL_CreateSurface(kSpriteW, kSpriteH, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kSpriteH; ++y) {
        // Rows are stepped by the pitch, which may be larger than 4 bytes times the width.
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kSpriteW; ++x) {
            const Rgb c = sprite_pixel(x, y);
            row[4 * x] = static_cast<Uint8>(c.r);
            row[4 * x + 1] = static_cast<Uint8>(c.g);
            row[4 * x + 2] = static_cast<Uint8>(c.b);
            row[4 * x + 3] = 255;
        }
    }
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // that return void.
    EXPECT_TRUE(SDL_SaveBMP(surface, path.string().c_str()));
    SDL_DestroySurface(surface);
    return path.string();
}

void fill(WindowPixels& picture, int x0, int y0, int w, int h, Rgb colour)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            picture.at(x, y) = colour;
}

// The text as SDL_ttf renders it on its own, blended over the picture by its alpha.
void blend_text(WindowPixels& picture, TTF_Font* font, const char* text, int x0, int y0, Rgb colour)
{
    // A length of 0 tells SDL_ttf that the text is null-terminated.
    SDL_Surface* rendered = TTF_RenderText_Blended(
        font, text, 0,
        {static_cast<Uint8>(colour.r), static_cast<Uint8>(colour.g), static_cast<Uint8>(colour.b), 255});
    // A fatal assertion here leaves only this helper; the test that called it carries on and is
    // still marked as failed.
    ASSERT_NE(rendered, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurface(rendered, SDL_PIXELFORMAT_RGBA32);
    SDL_DestroySurface(rendered);
    ASSERT_NE(rgba, nullptr);
    // Text running past the right or bottom edge is cut off. There is no such check on the left
    // and top, so x0 and y0 must not be negative.
    for (int y = 0; y < rgba->h && y0 + y < picture.height; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w && x0 + x < picture.width; ++x) {
            const int a = row[4 * x + 3];
            Rgb& d = picture.at(x0 + x, y0 + y);
            // Adding 127 before the division rounds to nearest. White at alpha 128 over 20 gives
            // (32640 + 2540 + 127) / 255 = 138, where plain truncation would give 137.
            d = {(row[4 * x] * a + d.r * (255 - a) + 127) / 255,
                 (row[4 * x + 1] * a + d.g * (255 - a) + 127) / 255,
                 (row[4 * x + 2] * a + d.b * (255 - a) + 127) / 255};
        }
    }
    SDL_DestroySurface(rgba);
}

// The frame's target as it should be, built pixel by pixel.
WindowPixels expected_target(TTF_Font* font)
{
    WindowPixels t{kTargetW, kTargetH, std::vector<Rgb>(kTargetW * kTargetH)};
    // Later fills overwrite earlier ones, so the background comes first, then the red body, then
    // its outline.
    fill(t, 0, 0, kTargetW, kTargetH, {20, 30, 40});
    fill(t, 10, 10, 40, 20, {200, 0, 0});
    // The outline lies inside the rectangle: its last row is 10 + 20 - 1 = 29 and its last column
    // 10 + 40 - 1 = 49.
    fill(t, 10, 10, 40, 1, {255, 255, 0});
    fill(t, 10, 29, 40, 1, {255, 255, 0});
    fill(t, 10, 10, 1, 20, {255, 255, 0});
    fill(t, 49, 10, 1, 20, {255, 255, 0});
    for (int y = 0; y < kSpriteH; ++y)
        for (int x = 0; x < kSpriteW; ++x) {
            t.at(60 + x, 10 + y) = sprite_pixel(x, y);
            // In the enlarged copy each sprite pixel becomes a solid 4 x 4 block, which holds only
            // for nearest-neighbour scaling.
            fill(t, 60 + 4 * x, 20 + 4 * y, 4, 4, sprite_pixel(x, y));
        }
    if (font != nullptr)
        blend_text(t, font, "Hi 42", 90, 40, {255, 255, 255});
    return t;
}

// The window: its clear colour, the target doubled into the letterboxed middle.
WindowPixels expected_window(const WindowPixels& target)
{
    WindowPixels w{kWindowW, kWindowH, std::vector<Rgb>(kWindowW * kWindowH, Rgb{5, 5, 10})};
    // Twice the target is 320 x 180, which fills the width and leaves (200 - 180) / 2 = 10 rows of
    // clear colour above and below.
    const int top = (kWindowH - 2 * kTargetH) / 2;
    for (int y = 0; y < 2 * kTargetH; ++y)
        for (int x = 0; x < kWindowW; ++x)
            w.at(x, top + y) = target.at(x / 2, y / 2);
    return w;
}

TEST_F(FramePicture, RectanglesSpritesAndText)
{
    ASSERT_TRUE(create_own_window(context));
    VideoState& video = *context.video();
    SettingsStore& store = context.settings.top_level;
    store.set_int("brindle.video.match_render_to_window", 0);
    store.set_string("brindle.video.window_resolution",
                     std::to_string(kWindowW) + "x" + std::to_string(kWindowH));
    store.set_string("brindle.video.render_resolution",
                     std::to_string(kTargetW) + "x" + std::to_string(kTargetH));
    apply_video_settings(context, false);
    // Window resizes may be asynchronous in SDL, so the test waits for the new size before it
    // checks the output.
    SDL_SyncWindow(video.window);
    int ow = 0, oh = 0;
    SDL_GetCurrentRenderOutputSize(video.renderer, &ow, &oh);
    ASSERT_EQ(ow, kWindowW);
    ASSERT_EQ(oh, kWindowH);
    // The size is packed into one 64-bit value, with the width in the low half and the height in
    // the high half.
    ASSERT_EQ(context.render_size(), static_cast<std::uint64_t>(kTargetW) | std::uint64_t{kTargetH} << 32);

    // The definitions must be loaded before the textures, since the reload works from them and the
    // lookup below goes by the id they gave "tile".
    context.load_sprites({sprite_from_image("tile", write_sprite(assets() / "tile.bmp"))});
    ASSERT_TRUE(context.reload_textures());
    SDL_Texture* tile = cached_texture(video, sprite_index(video, "tile"));
    ASSERT_NE(tile, nullptr);

    SDL_Renderer* r = video.renderer;
    // Everything up to the composite is drawn into the off-screen target, in target coordinates.
    SDL_SetRenderTarget(r, video.target);
    SDL_SetRenderDrawColor(r, 20, 30, 40, 255);
    SDL_RenderClear(r);
    // Colour words hold red in the lowest byte: 0xFF0000C8 is opaque (200, 0, 0) and 0xFF00FFFF is
    // opaque (255, 255, 0), as in the expected picture.
    fill_rect_outlined(r, {10, 10, 40, 20}, 0xFF0000C8u, 0xFF00FFFFu);
    const SDL_FRect once{60, 10, kSpriteW, kSpriteH};
    const SDL_FRect scaled{60, 20, 4 * kSpriteW, 4 * kSpriteH};
    SDL_RenderTexture(r, tile, nullptr, &once);
    SDL_RenderTexture(r, tile, nullptr, &scaled);
    draw_text_texture(video.ui_font, r, "Hi 42", 90, 40, 0xFFFFFFFFu);
    ASSERT_TRUE(composite_render_target(context));
    const WindowPixels actual = brindle_test::read_window_pixels(r);
    ASSERT_EQ(actual.width, kWindowW);
    ASSERT_EQ(actual.height, kWindowH);
    EXPECT_FLOAT_EQ(video.composite_rect.y, (kWindowH - 2.0f * kTargetH) / 2.0f);

    const WindowPixels expected = expected_window(expected_target(video.ui_font));
    long total = 0;
    int off = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        const Rgb a = actual.pixels[i];
        const Rgb e = expected.pixels[i];
        // A pixel counts as off by its worst channel, so an error in one colour is not averaged
        // away by the other two.
        const int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)});
        total += std::abs(a.r - e.r) + std::abs(a.g - e.g) + std::abs(a.b - e.b);
        off += d > 32 ? 1 : 0;
    }
    const double mean = static_cast<double>(total) / (3.0 * static_cast<double>(actual.pixels.size()));
    // Of the 64000 pixels at most 128 may be off by more than 32, and the mean over all channels
    // must stay below 1. The first limit catches local errors, the second a faint change spread
    // over the whole picture.
    const bool close = off <= static_cast<int>(actual.pixels.size() / 500) && mean < 1.0;
    EXPECT_TRUE(close) << off << " pixels off, mean difference " << mean;
    if (!close) {
        const std::filesystem::path keep =
            std::filesystem::temp_directory_path() / "quarrytide_frame_picture";
        std::filesystem::create_directories(keep);
        brindle_test::save_png(actual, keep / "actual.png");
        brindle_test::save_png(expected, keep / "expected.png");
        ADD_FAILURE() << "pictures kept in " << keep.string();
    }
}

} // namespace
