#include <gtest/gtest.h>

#include <vector>

#include "render/perf_state.h"
#include "render/renderer.h"
#include "render/sprite_batcher.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"
#include "ui/ui_sprite.h"

namespace {

SpriteQuad frame_quad(std::int32_t layer, std::uint32_t flags, std::int32_t key = -1)
{
    SpriteQuad quad;
    quad.key = key;
    quad.blend = layer;
    quad.flags = flags;
    quad.x = 100.0f;
    quad.y = 50.0f;
    quad.w = 8.0f;
    quad.h = 8.0f;
    return quad;
}

TEST(UiFrame, TheScreenAdjustMovesTheHandedOverSpritesAndThePicture)
{
    Renderer renderer;
    Ui ui;
    ui.renderer = &renderer;
    ui.screen_offset_x = 6;
    ui.screen_offset_y = -4;
    struct Case {
        std::int32_t layer;
        std::uint32_t flags;
        float x;
        float y;
    };
    const Case cases[] = {
        {300, 0, 106.0f, 46.0f},
        {5000, 0x10, 106.0f, 46.0f},
        {32767, 0, 100.0f, 50.0f},          // the top layer stays
        {300, 0x10000000, 100.0f, 50.0f},   // whole-window sprites stay
        {32766, 0x20000000, 106.0f, 46.0f}, //
    };
    for (const Case& c : cases)
        ui.sprites.push_back(frame_quad(c.layer, c.flags));
    // The Ui has no texture slots yet: a textured sprite is not drawn.
    ui.sprites.push_back(frame_quad(300, 0, 0x10000 + 3));
    const std::vector<SpriteQuad> drawn = ui.sprites;
    const std::uint64_t spent = perf_state().spans[kPerfSpanUi];

    ui_draw_frame(ui);
    ASSERT_TRUE(renderer.sprites);
    const std::vector<SpriteRecord>& records = renderer.sprites->records;
    ASSERT_EQ(records.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(records[i].quad.x, cases[i].x) << i;
        EXPECT_EQ(records[i].quad.y, cases[i].y) << i;
        EXPECT_EQ(records[i].texture, -1) << i;
    }
    EXPECT_EQ(renderer.frame_offset[0], 6);
    EXPECT_EQ(renderer.frame_offset[1], -4);
    EXPECT_EQ(ui.sprites, drawn) << "the Ui's own list is not moved";
    EXPECT_GE(perf_state().spans[kPerfSpanUi], spent);

    // Each frame replaces the records.
    ui.sprites.resize(1);
    ui_draw_frame(ui);
    EXPECT_EQ(renderer.sprites->records.size(), 1u);
}

TEST(UiFrame, WithoutARendererNothingIsHandedOver)
{
    Ui ui;
    ui.sprites.push_back(frame_quad(300, 0));
    ui_draw_frame(ui);
    EXPECT_EQ(ui.sprites.size(), 1u);
}

TEST(UiFrame, QueuedRequestsBecomeQuadsOfTheirDrawnSize)
{
    Ui ui;
    ui.texture_sizes.resize(4);
    ui.texture_sizes[3].width = 40.0f;
    ui.texture_sizes[3].height = 20.0f;
    SpriteRequest request = ui_sprite(ui, 3);
    request.x = 320.0f;
    request.y = 240.0f;
    request.scale_x = 2.0f;
    request.flags = 4 | 8; // centred on the drawn size
    request.blend = 700;
    request.color = 0x80FF0000u;
    ui_draw_sprite(ui, request);
    ui_draw_sprite(ui, ui_sprite(ui, 9)); // no such texture
    ASSERT_EQ(ui.sprites.size(), 1u);
    const SpriteQuad& quad = ui.sprites[0];
    EXPECT_EQ(quad.key, 0x10000 + 3);
    EXPECT_EQ(quad.x, 280.0f);
    EXPECT_EQ(quad.y, 230.0f);
    EXPECT_EQ(quad.w, 80.0f);
    EXPECT_EQ(quad.h, 20.0f);
    EXPECT_EQ(quad.centre_x, 40.0f);
    EXPECT_EQ(quad.centre_y, 10.0f);
    EXPECT_EQ(quad.sheet_w, 40.0f);
    EXPECT_EQ(quad.blend, 700);
    EXPECT_EQ(quad.color, 0x80FF0000u);
    EXPECT_EQ(quad.flags, 12u);
}

} // namespace
