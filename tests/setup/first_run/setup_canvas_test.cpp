/*
 * Checks the setup window's drawing helpers, above all how begin_setup_frame and draw_setup_text
 * share the canvas's text cache. Starting a frame sets scale and offsets from the output size and
 * empties the cache when the scale has changed; drawing then adds one texture for each new key
 * and, with record_texts on, notes where the text went. SetupTestCanvas supplies the renderer and
 * the canvas, and a false third argument leaves the fonts unopened.
 */
#include "setup/first_run/setup_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "setup_test_canvas.h"

TEST(SetupCanvas, TextKeys)
{
    struct Case {
        int font;
        std::uint32_t colour;
        int align;
        float wrap;
        const char* text;
        const char* key;
    };
    // A key is font, colour as eight hex digits, align, wrap cut to a whole number, then the text:
    // 900.7 becomes 900, and the colour (2, 8, 30, 230) becomes 02081ee6.
    const Case cases[] = {
        {1, kSetupWhite, 0, 0.0f, "Setting up", "1/ffffffff/0/0/Setting up"},
        {4, kSetupSoft, -1, 900.7f, "Stopped.", "4/b0bad6ff/-1/900/Stopped."},
        {3, kSetupAccent, 1, -5.0f, "QUIT", "3/fcc400ff/1/-5/QUIT"},
        {0, setup_rgba(2, 8, 30, 230), 0, 0.0f, "", "0/02081ee6/0/0/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setup_text_key(c.font, c.colour, c.align, c.wrap, c.text), c.key);
}

TEST(SetupCanvas, ScaleAndRounding)
{
    // The scale is the width over 1280, held between 0.25 and 8: 300 would give about 0.23 and
    // 20000 about 15.6.
    EXPECT_EQ(setup_scale_for_width(1280.0f), 1.0f);
    EXPECT_EQ(setup_scale_for_width(2560.0f), 2.0f);
    EXPECT_EQ(setup_scale_for_width(300.0f), 0.25f);
    EXPECT_EQ(setup_scale_for_width(20000.0f), 8.0f);
    // Halves go away from zero: 2.5 gives 3, where rounding to even would give 2.
    const float rounds[][2] = {{0.5f, 1.0f}, {-0.5f, -1.0f}, {2.5f, 3.0f}, {1.49f, 1.0f}, {-2.51f, -3.0f}};
    for (const auto& r : rounds)
        EXPECT_EQ(setup_round(r[0]), r[1]) << r[0];
}

TEST(SetupCanvas, MissingFontsSayWhich)
{
    SetupTestCanvas test(1280, 960, false);
    std::string error;
    EXPECT_FALSE(open_setup_font(test.canvas(), test.renderer(), "/nonexistent/fonts", error));
    // rfind with position 0 can only match at the start, so this tests the prefix and leaves the
    // reason after it open.
    EXPECT_EQ(error.rfind("can't open the font /nonexistent/fonts/SetupSans-ExtraBoldItalic.ttf: ", 0), 0u)
        << error;
    EXPECT_FALSE(test.canvas().fonts[0]);
}

TEST(SetupCanvas, ScaleFollowsTheLetterboxAndEmptiesTheCache)
{
    SetupTestCanvas test(2560, 1920);
    ASSERT_TRUE(test.fonts_open()) << test.error();
    SetupCanvas& canvas = test.canvas();
    // A null texture is enough here, as only the entry's presence is checked.
    canvas.text_cache["stale"] = nullptr;
    begin_setup_frame(canvas);
    EXPECT_EQ(canvas.scale, 2.0f);
    EXPECT_TRUE(canvas.text_cache.empty());
    // The open font is resized along with the scale; cached textures made at the old size would no
    // longer fit.
    EXPECT_EQ(TTF_GetFontSize(canvas.fonts[1].get()), 80.0f);

    // Under 0.001 from the current scale: the texts stay.
    canvas.text_cache["kept"] = nullptr;
    canvas.scale = 2.0009f;
    begin_setup_frame(canvas);
    EXPECT_EQ(canvas.scale, 2.0009f);
    EXPECT_EQ(canvas.text_cache.size(), 1u);

    // The height sets the scale here, 960 / 960 = 1, which leaves 1600 - 1280 = 320 pixels, 160 on
    // each side.
    SetupTestCanvas wide(1600, 960);
    ASSERT_TRUE(wide.fonts_open());
    begin_setup_frame(wide.canvas());
    EXPECT_EQ(wide.canvas().scale, 1.0f);
    EXPECT_EQ(wide.canvas().offset_x, 160.0f); // letterboxed left and right
    EXPECT_EQ(wide.canvas().offset_y, 0.0f);
}

TEST(SetupCanvas, TextsAreCachedByKeyAndSnapped)
{
    SetupTestCanvas test;
    ASSERT_TRUE(test.fonts_open()) << test.error();
    SetupCanvas& canvas = test.canvas();
    begin_setup_frame(canvas);
    canvas.record_texts = true;
    // An empty text returns before the cache and the record are touched, so it isn't among the six
    // draws counted below.
    EXPECT_EQ(draw_setup_text(canvas, 1, "", kSetupWhite, 0, 640.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_TRUE(canvas.text_cache.empty());

    const float h = draw_setup_text(canvas, 1, "Setting up", kSetupWhite, 0, 640.0f, 10.4f, 0.0f);
    EXPECT_NEAR(h, float(TTF_GetFontHeight(canvas.fonts[1].get())), 1.0f);
    draw_setup_text(canvas, 1, "Setting up", kSetupWhite, 0, 640.0f, 10.4f, 0.0f);
    EXPECT_EQ(canvas.text_cache.size(), 1u);
    draw_setup_text(canvas, 1, "Setting up", kSetupAccent, 0, 640.0f, 10.4f, 0.0f);
    draw_setup_text(canvas, 2, "Setting up", kSetupWhite, 0, 640.0f, 10.4f, 0.0f);
    draw_setup_text(canvas, 1, "Setting up", kSetupWhite, -1, 640.0f, 10.4f, 0.0f);
    draw_setup_text(canvas, 1, "Setting up", kSetupWhite, 0, 640.0f, 10.4f, 300.0f);
    // Six draws make five entries: the second repeats the first key, and the others each change
    // one part of it, colour, font, align or wrap.
    EXPECT_EQ(canvas.text_cache.size(), 5u);

    ASSERT_EQ(canvas.drawn_texts.size(), 6u);
    const SetupTextDraw& centred = canvas.drawn_texts[0];
    EXPECT_EQ(centred.key, "1/ffffffff/0/0/Setting up");
    float w = 0.0f;
    float th = 0.0f;
    SDL_GetTextureSize(canvas.text_cache[centred.key].get(), &w, &th);
    // Centring takes half the texture's width off the anchor, and the result is snapped to a whole
    // pixel, as y goes from 10.4 to 10.
    EXPECT_EQ(centred.x, std::round(640.0f - w / 2.0f));
    EXPECT_EQ(centred.y, 10.0f);
    EXPECT_EQ(canvas.drawn_texts[4].x, 640.0f); // left-aligned at its anchor

    // A right-aligned text ends at its anchor.
    draw_setup_text(canvas, 4, "v0.2.0", kSetupSoft, 1, 1192.0f, 791.0f, 0.0f);
    SDL_GetTextureSize(canvas.text_cache[canvas.drawn_texts.back().key].get(), &w, &th);
    EXPECT_EQ(canvas.drawn_texts.back().x, std::round(1192.0f - w));
}

TEST(SetupCanvas, AFailedTextIsRememberedAsNothing)
{
    SetupTestCanvas test(1280, 960, false);
    SetupCanvas& canvas = test.canvas();
    // No font open: the text cannot render, draws nothing and is not tried again.
    EXPECT_EQ(draw_setup_text(canvas, 2, "Reading the disc...", kSetupSoft, 0, 640.0f, 370.0f, 0.0f), 0.0f);
    ASSERT_EQ(canvas.text_cache.size(), 1u);
    // The null entry is what marks the text as tried; the second draw finds it and again returns
    // 0.
    EXPECT_EQ(canvas.text_cache.begin()->second, nullptr);
    EXPECT_EQ(draw_setup_text(canvas, 2, "Reading the disc...", kSetupSoft, 0, 640.0f, 370.0f, 0.0f), 0.0f);
    EXPECT_EQ(canvas.text_cache.size(), 1u);
}
