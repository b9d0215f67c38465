/*
 * Checks how screen_sprites_hand_over passes the effect sprites on to a frame. A call writes the
 * texture slots that the sprite keys refer to, then appends sprites to the frame's list. Without a
 * view it takes the whole list and stretches the overlay rows across the full width; with a view
 * it takes just the overlay rows, fitted to that view, and only where shows_overlays is set. The
 * lamp fade dims what is handed over, except the strips of the picture.
 */
#include "battle/effects/screen_sprites_hand_over.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/effects/fx_state.h"
#include "battle/effects/screen_sprite_view.h"
#include "battle/scene/scene_services.h"

namespace {

// Two overlay rows (a scan line of the picture, a noise row) and one flare sprite.
std::unique_ptr<FxState> hand_over_fx()
{
    std::unique_ptr<FxState> fx = effects_state_create();
    // Three different numbers, so the slot checks can tell which texture ended up under which key.
    fx->assets.textures[0] = 40;
    fx->assets.textures[1] = 41;
    fx->assets.textures[2] = 42;
    // Halves the alpha of the noise and flare sprites: 0.8 becomes 0.4 and 1 becomes 0.5.
    fx->lamp_fade = 0.5f;
    SpriteQuad scan;
    // Key 547 is the picture itself, whose slot reads -2 at 640 by 480. The strip shows source row
    // 131 at y 126.
    scan.key = 547;
    scan.src_x0 = 32.0f;
    scan.src_y0 = 131.0f;
    scan.src_x1 = 608.0f;
    scan.src_y1 = 132.0f;
    scan.x = 32.0f;
    scan.y = 126.0f;
    scan.w = 576.0f;
    scan.h = 1.0f;
    scan.flags = 0x1006;
    SpriteQuad noise;
    // Key 320 is a small texture of its own: one row, 128 wide, stretched over 640.
    noise.key = 320;
    noise.src_x1 = 128.0f;
    noise.src_y0 = 3.0f;
    noise.src_y1 = 4.0f;
    noise.x = 32.0f;
    noise.y = 56.0f;
    noise.w = 640.0f;
    noise.h = 1.0f;
    noise.alpha = 0.8f;
    noise.flags = 4;
    SpriteQuad flare;
    flare.key = 293;
    flare.x = 100.0f;
    flare.y = 90.0f;
    flare.w = 30.0f;
    flare.h = 20.0f;
    flare.flags = 0x15;
    fx->screen_sprites = {scan, noise, flare};
    // Splits the list: the first two entries are overlay rows and the rest is flare, so the
    // overlay rows must stay in front.
    fx->screen_sprites_wide = 2;
    return fx;
}

TEST(ScreenSpritesHandOver, ALongTextureListKeepsItsSize)
{
    std::unique_ptr<FxState> fx = hand_over_fx();
    // The filler value shows which slots a call leaves alone.
    std::vector<TextureSlot> textures(600, TextureSlot{7, 7, 7});
    std::vector<SpriteQuad> sprites;
    screen_sprites_hand_over(*fx, sprites, textures, nullptr);
    ASSERT_EQ(textures.size(), 600u);
    EXPECT_EQ(textures[293], (TextureSlot{41, 128, 128}));
    EXPECT_EQ(textures[320], (TextureSlot{42, 128, 8}));
    EXPECT_EQ(textures[547], (TextureSlot{-2, 640, 480}));
    EXPECT_EQ(textures[292], (TextureSlot{7, 7, 7}));
    EXPECT_EQ(textures[599], (TextureSlot{7, 7, 7}));
    // Rewritten on every call.
    textures[293] = TextureSlot{};
    screen_sprites_hand_over(*fx, sprites, textures, nullptr);
    EXPECT_EQ(textures[293], (TextureSlot{41, 128, 128}));
}

TEST(ScreenSpritesHandOver, AShortTextureListGrowsWithEmptyEntries)
{
    std::unique_ptr<FxState> fx = hand_over_fx();
    std::vector<TextureSlot> textures(10, TextureSlot{5, 5, 5});
    std::vector<SpriteQuad> sprites;
    screen_sprites_hand_over(*fx, sprites, textures, nullptr);
    // The highest key in use is 547, so the list has to reach 548 entries. What it held before
    // stays, and the gap is filled with {-1, 1, 1}.
    ASSERT_EQ(textures.size(), 548u);
    EXPECT_EQ(textures[9], (TextureSlot{5, 5, 5}));
    EXPECT_EQ(textures[10], (TextureSlot{-1, 1, 1}));
    EXPECT_EQ(textures[546], (TextureSlot{-1, 1, 1}));
    EXPECT_EQ(textures[547], (TextureSlot{-2, 640, 480}));
}

TEST(ScreenSpritesHandOver, OneViewTakesEverySpriteAcrossTheWholeWidth)
{
    std::unique_ptr<FxState> fx = hand_over_fx();
    std::vector<TextureSlot> textures;
    std::vector<SpriteQuad> sprites(1); // what the frame holds already stays first
    screen_sprites_hand_over(*fx, sprites, textures, nullptr);
    ASSERT_EQ(sprites.size(), 4u);
    const SpriteQuad& scan = sprites[1];
    // The strip grows by 32 on both sides, from 32..608 to 0..640. Its source grows by the same
    // amount, so the picture is not stretched.
    EXPECT_EQ(scan.x, 0.0f);
    EXPECT_EQ(scan.w, 640.0f);
    EXPECT_EQ(scan.src_x0, 0.0f);
    EXPECT_EQ(scan.src_x1, 640.0f);
    EXPECT_EQ(scan.src_y0, 131.0f);
    // Overlay rows gain the bit 0x10000000 when there is no view; the flare sprite below keeps its
    // flags.
    EXPECT_EQ(scan.flags, 0x10001006u);
    EXPECT_EQ(scan.alpha, 1.0f); // the picture's strips keep their alpha
    const SpriteQuad& noise = sprites[2];
    EXPECT_EQ(noise.x, 0.0f);
    // The noise row moves to the left edge too, but its source stays inside its 128 wide texture.
    EXPECT_EQ(noise.src_x1, 128.0f);
    EXPECT_EQ(noise.flags, 0x10000004u);
    EXPECT_FLOAT_EQ(noise.alpha, 0.4f);
    const SpriteQuad& flare = sprites[3];
    EXPECT_EQ(flare.x, 100.0f);
    EXPECT_EQ(flare.w, 30.0f);
    EXPECT_EQ(flare.flags, 0x15u);
    EXPECT_FLOAT_EQ(flare.alpha, 0.5f);
}

// The two views of a versus frame, split top and bottom, as the scene frame builds them.
std::vector<ScreenSpriteView> hand_over_views(std::int32_t overlay_seat)
{
    // View 0 belongs to seat 3 and view 1 to seat 1. An overlay seat of 2 therefore matches
    // neither view.
    const std::int32_t seats[2] = {3, 1};
    std::vector<ScreenSpriteView> views(2);
    for (int v = 0; v < 2; ++v) {
        views[v].index = v;
        views[v].width = 640.0f;
        views[v].height = 240.0f;
        views[v].rect[0] = 0.0f;
        views[v].rect[1] = 240.0f * float(v);
        views[v].rect[2] = 640.0f;
        views[v].rect[3] = 240.0f;
        views[v].shows_overlays = seats[v] == overlay_seat;
    }
    return views;
}

TEST(ScreenSpritesHandOver, OnlyTheOverlaySeatsViewGetsTheOverlays)
{
    std::unique_ptr<FxState> fx = hand_over_fx();
    fx->overlay_seat = 1;
    std::vector<TextureSlot> textures;
    std::vector<SpriteQuad> sprites;
    for (const ScreenSpriteView& view : hand_over_views(fx->overlay_seat))
        screen_sprites_hand_over(*fx, sprites, textures, &view);
    ASSERT_EQ(sprites.size(), 2u); // the two overlay rows, no flare
    // sx = 640 / 576, sy = 240 / 448; the picture's source moves into view 1's rectangle.
    const SpriteQuad& scan = sprites[0];
    EXPECT_EQ(scan.view, 1);
    EXPECT_FLOAT_EQ(scan.x, 32.0f);
    // The offset of 16 is taken off, the rest scaled and the offset added again: (126 - 16) x 240
    // / 448 + 16 is about 74.9.
    EXPECT_FLOAT_EQ(scan.y, 110.0f * 240.0f / 448.0f + 16.0f);
    EXPECT_FLOAT_EQ(scan.w, 640.0f);
    // The height stays at 1; scaled like y it would shrink to about 0.54 of a line.
    EXPECT_FLOAT_EQ(scan.h, 1.0f);
    EXPECT_FLOAT_EQ(scan.src_x0, 0.0f);
    EXPECT_FLOAT_EQ(scan.src_x1, 640.0f);
    // Source rows lose the offset of 16 and gain the top of view 1: 240 + (131 - 16) x 240 / 448
    // is about 301.6.
    EXPECT_FLOAT_EQ(scan.src_y0, 240.0f + 115.0f * 240.0f / 448.0f);
    EXPECT_FLOAT_EQ(scan.src_y1, 240.0f + 116.0f * 240.0f / 448.0f);
    EXPECT_EQ(scan.flags, 0x1006u);
    const SpriteQuad& noise = sprites[1];
    EXPECT_EQ(noise.view, 1);
    // Scaled by sx to about 711, wider than the view, while the source row stays as it was.
    EXPECT_FLOAT_EQ(noise.w, 640.0f * 640.0f / 576.0f);
    EXPECT_FLOAT_EQ(noise.src_y0, 3.0f);
    EXPECT_FLOAT_EQ(noise.alpha, 0.4f);

    // Neither view is the overlay seat's: nothing at all.
    sprites.clear();
    for (const ScreenSpriteView& view : hand_over_views(2))
        screen_sprites_hand_over(*fx, sprites, textures, &view);
    EXPECT_TRUE(sprites.empty());
}

TEST(ScreenSpritesHandOver, AViewWithoutOverlayRowsGetsNothing)
{
    std::unique_ptr<FxState> fx = hand_over_fx();
    fx->screen_sprites_wide = 0;
    std::vector<TextureSlot> textures;
    std::vector<SpriteQuad> sprites;
    const std::vector<ScreenSpriteView> views = hand_over_views(3);
    // View 0 has the overlay seat here, so it is the empty overlay part that leaves the list
    // empty; the flare is not handed to a view.
    screen_sprites_hand_over(*fx, sprites, textures, &views[0]);
    EXPECT_TRUE(sprites.empty());
    // The texture slots are written even when no sprite follows.
    EXPECT_EQ(textures.size(), 548u);
}

} // namespace
