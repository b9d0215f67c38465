/*
 * Checks how requests to draw textures become quads in the Ui's draw_list. The common path is that
 * sprite_ui fills the texture list, ui_sprite makes a request with defaults, the test changes its
 * fields and ui_draw_sprite appends the quad. Clipped draws, layout rows, whole textures and kept
 * quads are other ways into the same list. The clock, overlay and view of the Ui also shape a
 * quad, so they are set before the draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"

namespace {

// A Ui whose global texture list holds n textures of w x h texels.
Ui sprite_ui(std::size_t n, float w = 40.0f, float h = 20.0f)
{
    Ui ui;
    SheetImage image;
    image.rect = {0.0f, 0.0f, w, h};
    ui.sheets.images.assign(n, image);
    return ui;
}

SpriteQuad sprite_queued(Ui& ui, const SpriteDraw& sprite)
{
    // Clearing first leaves just this sprite's quad to return. When none was queued the count
    // check fails, but the caller still gets a default quad and its own checks run without reading
    // an empty list.
    ui.draw_list.clear();
    ui_draw_sprite(ui, sprite);
    EXPECT_EQ(ui.draw_list.size(), 1u);
    return ui.draw_list.empty() ? SpriteQuad{} : ui.draw_list[0];
}

TEST(UiSprite, DefaultRequestsAndMissingTextures)
{
    Ui ui = sprite_ui(4);
    const SpriteDraw sprite = ui_sprite(ui, 3);
    EXPECT_EQ(sprite.key, 0x10000 + 3);
    EXPECT_EQ(sprite.src_x1, 40.0f);
    EXPECT_EQ(sprite.sheet_h, 20.0f);
    EXPECT_EQ(sprite.blend, 257);
    EXPECT_EQ(sprite.flags, 4u);
    // These lie just outside a list of four on either side. Such a request can still be passed on:
    // it carries key -2, and drawing it queues nothing.
    for (const std::int32_t missing : {-1, 4}) {
        const SpriteDraw none = ui_sprite(ui, missing);
        EXPECT_EQ(none.key, -2);
        EXPECT_EQ(none.src_x1, 0.0f);
        EXPECT_EQ(none.sheet_w, 1.0f);
        ui_draw_sprite(ui, none);
    }
    EXPECT_TRUE(ui.draw_list.empty());
}

TEST(UiSprite, RequestsBecomeQuads)
{
    Ui ui = sprite_ui(4);
    struct Case {
        const char* name;
        float src[4];
        float scale;
        std::uint32_t flags;
        float x, y, w, h, src_x0, src_x1;
    };
    // Source corners lose their fraction, so 0.5 to 10.7 becomes 0 to 10. Flag 8 centres the quad:
    // with flag 4 by the scaled source, 100 - 10 * 2 / 2 = 90, and without it by the scaled 40 x
    // 20 sheet, 100 - 40 * 2 / 2 = 60, while the width stays 20. A float of 9.0e6 is above 2^23
    // and has no fraction to lose.
    const Case cases[] = {
        {"source corners truncated", {0.5f, 0.5f, 10.7f, 10.7f}, 1.0f, 4, 100, 50, 10, 10, 0, 10},
        {"centred on the source size", {0, 0, 10, 10}, 2.0f, 4 | 8, 90, 40, 20, 20, 0, 10},
        {"centred on the sheet size", {0, 0, 10, 10}, 2.0f, 8, 60, 30, 20, 20, 0, 10},
        {"large corners stay", {0, 0, 9.0e6f, 10}, 1.0f, 4, 100, 50, 9.0e6f, 10, 0, 9.0e6f},
    };
    for (const Case& c : cases) {
        SpriteDraw sprite = ui_sprite(ui, 1);
        sprite.src_x0 = c.src[0];
        sprite.src_y0 = c.src[1];
        sprite.src_x1 = c.src[2];
        sprite.src_y1 = c.src[3];
        sprite.scale_x = c.scale;
        sprite.scale_y = c.scale;
        sprite.flags = c.flags;
        sprite.x = 100.0f;
        sprite.y = 50.0f;
        const SpriteQuad quad = sprite_queued(ui, sprite);
        EXPECT_FLOAT_EQ(quad.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(quad.y, c.y) << c.name;
        EXPECT_FLOAT_EQ(quad.w, c.w) << c.name;
        EXPECT_FLOAT_EQ(quad.h, c.h) << c.name;
        EXPECT_FLOAT_EQ(quad.src_x0, c.src_x0) << c.name;
        EXPECT_FLOAT_EQ(quad.src_x1, c.src_x1) << c.name;
        EXPECT_EQ(quad.sequence, 0);
        EXPECT_EQ(quad.anchor_mode, 0);
        EXPECT_EQ(quad.edge_left, 1.0f);
        EXPECT_EQ(quad.view, -1);
    }
}

// The pulse as a reference: D = 80 / (60 / cadence), cycles of trunc(D) + 1 ticks.
float sprite_reference_pulse(std::int32_t ticks, std::int32_t step)
{
    // The inner division is between integers. Cadence 60 gives 60 / 60 = 1, d = 80 and a cycle of
    // 81 ticks; cadence 30 gives d = 40 and 41 ticks. In the longer cycle the value falls from 1
    // at tick 0 to 0 at tick 40 and is back at 1 at tick 80; tick 81 starts over, so two ticks in
    // a row are at 1.
    const double d = 80.0 / double(60 / step);
    const std::int64_t p = std::int64_t(d) + 1;
    return float(std::fabs(2.0 * double(ticks % p) / d - 1.0));
}

TEST(UiSprite, PulseCyclesFollowTheCadence)
{
    struct Case {
        std::int32_t cadence;
        std::int32_t period;
    };
    for (const Case c : {Case{60, 81}, Case{30, 41}}) {
        Ui ui = sprite_ui(2);
        ui.cadence = c.cadence;
        ui.pulse_base = 1000;
        SpriteDraw sprite = ui_sprite(ui, 1);
        sprite.flags |= 0x20;
        // Two full cycles take in the wrap. Ticks count from pulse_base, so tick 1000 starts the
        // first cycle.
        for (std::int32_t t = 0; t < 2 * c.period; ++t) {
            ui.tick = 1000 + t;
            const float want = sprite_reference_pulse(t, c.cadence);
            EXPECT_NEAR(sprite_queued(ui, sprite).alpha, want, 1e-6f) << c.cadence << " " << t;
        }
        ui.tick = 1000;
        const float start = sprite_queued(ui, sprite).alpha;
        ui.tick = 1000 + c.period;
        EXPECT_FLOAT_EQ(sprite_queued(ui, sprite).alpha, start) << "one cycle is " << c.period;
        EXPECT_FLOAT_EQ(start, 1.0f);
    }
}

TEST(UiSprite, AlphaRulesInOrder)
{
    Ui ui = sprite_ui(2);
    ui.tick = 20; // a quarter of the cycle at 60: t = 0.5
    struct Case {
        std::uint32_t flags;
        float alpha;
    };
    // The pulse is |2 * 20 / 80 - 1| = 0.5 here, and it replaces the sprite's own 0.25 instead of
    // scaling it. The paired flags show which rule comes first: 0x20 beats 0x100, and 0x100 beats
    // 0x200. A sprite at alpha 0 is still queued, since sprite_queued expects one quad.
    const Case cases[] = {
        {0, 0.25f},           {0x20, 0.5f},  {0x2000, 0.65f},       {0x4000, 1.0f},
        {0x100 | 0x20, 0.5f}, {0x100, 0.0f}, {0x100 | 0x200, 0.0f}, {0x200, 1.0f},
    };
    for (const Case& c : cases) {
        SpriteDraw sprite = ui_sprite(ui, 1);
        sprite.alpha = 0.25f;
        sprite.flags = 4 | c.flags;
        EXPECT_FLOAT_EQ(sprite_queued(ui, sprite).alpha, c.alpha) << std::hex << c.flags;
    }
}

TEST(UiSprite, TheOverlayRaisesLowBlends)
{
    Ui ui = sprite_ui(2);
    ui.overlay = true;
    ui.view = 2;
    struct Case {
        std::int32_t blend;
        std::int32_t raised;
    };
    // A blend below 0x1000 gains 0x7000, so 257 + 28672 = 28929, and 0x1000 is the first value
    // left alone. The quad gets the flag 0x20000000 whether or not its blend was raised.
    for (const Case c : {Case{0x0FFF, 0x7FFF}, Case{0x1000, 0x1000}, Case{257, 28929}}) {
        SpriteDraw sprite = ui_sprite(ui, 1);
        sprite.blend = c.blend;
        const SpriteQuad quad = sprite_queued(ui, sprite);
        EXPECT_EQ(quad.blend, c.raised);
        EXPECT_EQ(quad.flags, 4u | 0x20000000u);
        EXPECT_EQ(quad.view, 2);
    }
}

TEST(UiSprite, Clipping)
{
    Ui ui = sprite_ui(2);
    SpriteDraw sprite = ui_sprite(ui, 1); // 40 x 20
    sprite.x = 100.0f;
    sprite.y = 100.0f;
    sprite.scale_x = 2.0f;
    sprite.angle = 0.5f;
    // The sprite spans 100 to 180 across, 40 * 2 wide. Its centre stays at half of that uncut
    // width, so the cut must not shift the point it turns about.
    ui_draw_sprite_clipped(ui, sprite, 120.0f, 0.0f, 640.0f, 480.0f);
    ASSERT_EQ(ui.draw_list.size(), 1u);
    // This refers into draw_list, so the checks on it must come before the list is cleared.
    const SpriteQuad& cut = ui.draw_list[0];
    EXPECT_FLOAT_EQ(cut.x, 120.0f);
    EXPECT_FLOAT_EQ(cut.w, 60.0f) << "the right edge stays at 180";
    EXPECT_FLOAT_EQ(cut.src_x0, 10.0f) << "the cut of 20 over the scale of 2";
    EXPECT_FLOAT_EQ(cut.centre_x, 40.0f) << "the rotation centre as before the cut";
    EXPECT_FLOAT_EQ(cut.angle, 0.5f);
    ui.draw_list.clear();
    ui_draw_sprite_clipped(ui, sprite, 300.0f, 300.0f, 400.0f, 400.0f);
    EXPECT_TRUE(ui.draw_list.empty()) << "wholly outside";
    ui_draw_sprite_clipped(ui, sprite, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(ui.draw_list.size(), 1u) << "an empty rectangle is the whole screen";
    EXPECT_FLOAT_EQ(ui.draw_list[0].w, 80.0f);
    ui.draw_list.clear();
    // The whole screen is 640 x 480 here: 640 - 620 leaves 20 of the 80 pixels, or 10 texels at
    // scale 2, and 480 - 470 leaves 10 rows at scale 1.
    sprite.x = 620.0f;
    sprite.y = 470.0f;
    ui_draw_sprite_clipped(ui, sprite, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(ui.draw_list.size(), 1u);
    EXPECT_FLOAT_EQ(ui.draw_list[0].w, 20.0f);
    EXPECT_FLOAT_EQ(ui.draw_list[0].src_x1, 10.0f);
    EXPECT_FLOAT_EQ(ui.draw_list[0].h, 10.0f);
    EXPECT_FLOAT_EQ(ui.draw_list[0].src_y1, 10.0f);
}

TEST(UiSprite, LayoutRows)
{
    Ui ui = sprite_ui(100, 30.5f, 12.0f);
    // A row with an unlisted texture is skipped and the walk goes on, but a negative one ends it.
    // So the rows for 3 and 5 are drawn, and the row for 6 is not reached.
    const LayoutSprite rows[] = {
        {3, 10.0f, 20.0f, 300, 0xFF112233u, 0.5f, 0},
        {99999, 0, 0, 0, 0, 0, 0},
        {5, 100.0f, 100.0f, 301, 0xFFFFFFFFu, 1.0f, 8},
        {-1, 0, 0, 0, 0, 0, 0},
        {6, 0, 0, 0, 0, 0, 0},
    };
    ui_draw_layout_sprites(ui, rows);
    ASSERT_EQ(ui.draw_list.size(), 2u);
    const SpriteQuad& a = ui.draw_list[0];
    EXPECT_EQ(a.key, 0x10000 + 3);
    EXPECT_FLOAT_EQ(a.src_x1, 30.0f);
    EXPECT_FLOAT_EQ(a.sheet_w, 30.5f);
    EXPECT_FLOAT_EQ(a.w, 30.0f);
    EXPECT_FLOAT_EQ(a.alpha, 0.5f);
    EXPECT_EQ(a.flags, 4u);
    EXPECT_EQ(a.color, 0xFF112233u);
    EXPECT_EQ(a.blend, 300);
    const SpriteQuad& b = ui.draw_list[1];
    EXPECT_EQ(b.key, 0x10000 + 5);
    // Centring takes half the width before truncation, 30.5 / 2 = 15.25, although the quad drawn
    // is 30 wide.
    EXPECT_FLOAT_EQ(b.x, 100.0f - 15.25f);
    EXPECT_FLOAT_EQ(b.y, 94.0f);
    EXPECT_FLOAT_EQ(b.centre_x, 15.25f);
    EXPECT_EQ(b.flags, 12u);
    ui_draw_layout_sprites(ui, {});
    EXPECT_EQ(ui.draw_list.size(), 2u);
    // Without a closing negative row the table's end stops the walk.
    ui_draw_layout_sprites(ui, std::span<const LayoutSprite>(rows, 3));
    EXPECT_EQ(ui.draw_list.size(), 4u);
}

TEST(UiSprite, SizesAndRectangles)
{
    Ui ui = sprite_ui(4, 40.7f, 20.2f);
    EXPECT_EQ(ui_texture_width(ui, 1), 40);
    EXPECT_EQ(ui_texture_height(ui, 1), 20);
    EXPECT_EQ(ui_texture_width(ui, 4), 0);
    // The rectangle is built from whole texels: half of 40, not of 40.7, gives 80 to 120. Texture
    // -1 gives an empty rectangle at the point itself, even when centred.
    EXPECT_EQ(ui_sprite_rect(ui, 1, true, 100.0f, 100.0f), (SpriteRect{80.0f, 90.0f, 120.0f, 110.0f, 1}));
    EXPECT_EQ(ui_sprite_rect(ui, 1, false, 100.0f, 100.0f), (SpriteRect{100.0f, 100.0f, 140.0f, 120.0f, 1}));
    EXPECT_EQ(ui_sprite_rect(ui, -1, true, 7.0f, 8.0f), (SpriteRect{7.0f, 8.0f, 7.0f, 8.0f, -1}));
}

// A whole texture queued straight gives the quad of ui_sprite's request with the same fields
// set, for every flag that moves or fades it, fractional sizes, the overlay and a view; a
// texture not listed queues nothing either way.
TEST(UiSprite, WholeTexturesQueueTheirRequestsQuads)
{
    struct Case {
        std::int32_t texture;
        float x, y;
        std::int32_t blend;
        std::uint32_t colour;
        float alpha;
        std::uint32_t flags;
    };
    const Case cases[] = {
        {0, 10.0f, 20.0f, 257, 0xFFFFFFFFu, 1.0f, 0},
        {1, 100.5f, -3.25f, 300, 0x80102030u, 0.5f, kSpriteCentred},
        {2, 7.0f, 9.0f, 0x0FFF, 0xFF00FF00u, 0.25f, kSpriteCentred | kSpriteMirrorX},
        {1, 0.0f, 0.0f, 0x1000, 0xFFFFFFFFu, 1.0f, kSpritePulse},
        {2, 1.0f, 2.0f, 262, 0xFFFFFFFFu, 0.7f, kSpritePulseHigh},
        {0, 1.0f, 2.0f, 262, 0xFFFFFFFFu, 0.7f, kSpriteBlink},
        {1, 3.0f, 4.0f, 263, 0xFFFFFFFFu, 0.7f, kSpriteHidden},
        {2, 3.0f, 4.0f, 263, 0xFFFFFFFFu, 0.7f, kSpriteOpaque},
        {-1, 3.0f, 4.0f, 263, 0xFFFFFFFFu, 1.0f, 0},
        {3, 3.0f, 4.0f, 263, 0xFFFFFFFFu, 1.0f, 0},
    };
    for (const bool overlay : {false, true}) {
        for (const Case& c : cases) {
            Ui ui = sprite_ui(3, 37.75f, 15.5f);
            // With a rectangle that does not begin at 0, 0, a difference between the two paths in
            // the source corners would show.
            ui.sheets.images[2].rect = {4.0f, 2.0f, 20.0f, 30.0f};
            ui.overlay = overlay;
            ui.view = overlay ? 2 : -1;
            ui.tick = 13;
            ui_draw_texture(ui, c.texture, c.x, c.y, c.blend, c.colour, c.alpha, c.flags);
            SpriteDraw sprite = ui_sprite(ui, c.texture);
            sprite.x = c.x;
            sprite.y = c.y;
            sprite.blend = c.blend;
            sprite.color = c.colour;
            sprite.alpha = c.alpha;
            // The request already holds its default flag, so the case's flags are added to it;
            // assigning them would lose the default. ui_draw_texture gets the extra flags alone
            // and has to add the default itself.
            sprite.flags |= c.flags;
            // Copied after the direct draw, so both draws see the same textures, clock, overlay
            // and view; the copied list then has to be emptied.
            Ui expected = ui;
            expected.draw_list.clear();
            ui_draw_sprite(expected, sprite);
            ASSERT_EQ(ui.draw_list.size(), expected.draw_list.size()) << c.texture;
            if (!ui.draw_list.empty()) {
                EXPECT_EQ(ui.draw_list[0], expected.draw_list[0]) << c.texture << " " << c.flags;
            }
        }
    }
}

TEST(UiSprite, KeptQuadsTakeTheirPulsesAtTheCurrentClock)
{
    const std::uint32_t flag_sets[] = {0,
                                       kSpritePulse,
                                       kSpritePulseHigh,
                                       kSpriteBlink,
                                       kSpriteHidden | kSpritePulse,
                                       kSpriteHidden,
                                       kSpriteOpaque};
    for (const bool overlay : {false, true}) {
        Ui ui = sprite_ui(3);
        ui.overlay = overlay;
        ui.view = overlay ? 1 : -1;
        ui.pulse_base = 5;
        // The captures are references, so each call draws with the tick set at that moment. It
        // gives eight quads, seven for the flag sets and one for the layout row, and returns a
        // copy of the list.
        const auto queue = [&ui, &flag_sets] {
            ui.draw_list.clear();
            for (const std::uint32_t flags : flag_sets)
                ui_draw_texture(ui, 1, 10.0f, 20.0f, 262, 0xFF204060u, 0.75f, flags);
            LayoutSprite row;
            row.sprite = 2;
            row.flags = kSpritePulseHigh;
            ui_draw_layout_sprite(ui, row);
            return ui.draw_list;
        };
        ui.tick = 30;
        const std::vector<SpriteQuad> first = queue();
        ui.draw_list.insert(ui.draw_list.begin(), SpriteQuad{});
        KeptQuads kept;
        ui_keep_quads(ui, 1, kept);
        EXPECT_EQ(kept.quads, first) << "from the position given on";
        // Counted from the base of 5 these are 25, 42 and 90, the last one in the second cycle of
        // 81 ticks.
        for (const std::int32_t tick : {30, 47, 95}) {
            ui.tick = tick;
            const std::vector<SpriteQuad> fresh = queue();
            ui.draw_list.assign(1, SpriteQuad{});
            ASSERT_TRUE(ui_draw_kept_quads(ui, kept));
            ASSERT_EQ(ui.draw_list.size(), fresh.size() + 1);
            EXPECT_EQ(ui.draw_list[0], SpriteQuad{}) << "what was queued before stays";
            EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), ui.draw_list.begin() + 1)) << tick;
            // The quads must differ at the other ticks, or the match above would prove nothing
            // about renewed pulses.
            EXPECT_EQ(fresh == first, tick == 30) << tick;
        }
    }
}

TEST(UiSprite, KeptQuadsFitOnlyTheOverlayAndViewTheyWereKeptUnder)
{
    Ui ui = sprite_ui(2);
    KeptQuads kept;
    EXPECT_FALSE(ui_draw_kept_quads(ui, kept)) << "nothing kept";
    ui_draw_texture(ui, 1, 0.0f, 0.0f, 257, 0xFFFFFFFFu, 1.0f, 0);
    ui_keep_quads(ui, 0, kept);
    struct Case {
        bool overlay;
        std::int32_t view;
        bool fits;
    };
    // The overlay changes a quad's blend and flags, and the view is stored in it, so quads kept
    // under other values can't be reused. The call then returns false and queues nothing, which
    // leaves the caller to draw afresh.
    for (const Case c : {Case{false, -1, true}, Case{true, -1, false}, Case{false, 0, false}}) {
        ui.overlay = c.overlay;
        ui.view = c.view;
        ui.draw_list.clear();
        EXPECT_EQ(ui_draw_kept_quads(ui, kept), c.fits) << c.overlay << " " << c.view;
        EXPECT_EQ(ui.draw_list.size(), c.fits ? 1u : 0u);
    }
}

} // namespace
