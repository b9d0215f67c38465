/*
 * Draws banners and icon plates into a Ui and checks the sprites and glyphs in its draw list. A
 * banner's place follows from the ticks since its start and from the cadence, so the tests set
 * ui.tick and ui.cadence before they draw. The garage banner takes its name from World, which
 * set_garage fills at byte offsets. The draw list grows with each call, so it is cleared between
 * draws on the same Ui.
 */
#include "ui/widgets/ui_banners.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "ui/support/seen_sprite.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

using ui_test::seen_sprites_of;

// Keeps the draw order, so the first entry is the first letter of the name.
std::vector<SpriteQuad> banner_glyphs(const Ui& ui)
{
    std::vector<SpriteQuad> out;
    for (const SpriteQuad& q : ui.draw_list) {
        if (q.key == kGlyphFontKey)
            out.push_back(q);
    }
    return out;
}

// Writes the selected index and one garage's name into the raw bytes of world.garages. The garage
// number is not checked and must lie within the stored records; selected may be any value, since
// it is only stored.
void set_garage(World& world, std::int32_t selected, std::int32_t garage, std::vector<std::int16_t> name)
{
    std::memcpy(reinterpret_cast<unsigned char*>(&world.garages) + kGaragesSelectedAt, &selected,
                sizeof selected);
    // Pads a short name with -1, the code that ends it, and cuts a long one, so the copy below
    // always has kGaragesNameCodes values to read.
    name.resize(kGaragesNameCodes, -1);
    std::memcpy(reinterpret_cast<unsigned char*>(&world.garages) + kGaragesBuildsAt +
                    std::size_t(garage) * kGaragesBuildBytes + kGaragesBuildNameAt,
                name.data(), kGaragesNameCodes * sizeof(std::int16_t));
}

// At cadence 30 the slide takes D = 16 ticks: -320 at e = 0, -160 at 8, 0 from 16 on.
TEST(UiBanners, TheLeftBannerSlidesInOverEightUpdates)
{
    // The move is linear: at tick 104, e = 4 and x = -320 x (1 - 4/16) = -240; at 115, e = 15 and
    // x = -20.
    const struct {
        std::int32_t tick;
        float x;
    } cases[] = {{100, -320.0f}, {104, -240.0f}, {108, -160.0f}, {115, -20.0f},
                 {116, 0.0f},    {400, 0.0f},    {99, 0.0f}}; // a start in the future counts as done
    const std::vector<std::int16_t> name = {3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tick);
        Ui ui;
        ui_test::seed_texture_sizes(ui, 4000, 300.0f, 30.0f);
        ui.cadence = 30;
        ui.tick = c.tick;
        ui_draw_slide_banner(ui, name, 100, 40, 260);
        const auto banner = seen_sprites_of(ui, 3080);
        ASSERT_EQ(banner.size(), 1u);
        EXPECT_EQ(banner[0].x, c.x);
        EXPECT_EQ(banner[0].y, 40.0f);
        EXPECT_EQ(banner[0].blend, 260);
        const std::vector<SpriteQuad> glyphs = banner_glyphs(ui);
        ASSERT_EQ(glyphs.size(), 9u);
        // The name travels with the banner, 106 to its right and 5 below its top, with a blend
        // value one higher. At tick 104 it starts at -240 + 106 = -134.
        EXPECT_EQ(glyphs[0].x, c.x + 106.0f);
        EXPECT_EQ(glyphs[0].y, 45.0f);
        EXPECT_EQ(glyphs[0].blend, 261);
        EXPECT_EQ(glyphs[0].color, 0xFFF0F0F0u);
    }

    Ui ui;
    ui_test::seed_texture_sizes(ui, 4000, 300.0f, 30.0f);
    ui_draw_slide_banner(ui, name, -1, 40, 260);
    EXPECT_TRUE(ui.draw_list.empty()) << "start -1: not shown";
}

TEST(UiBanners, TheGarageBannerReadsTheSelectedGaragesName)
{
    auto world = std::make_unique<World>();
    Ui ui;
    ui_test::seed_texture_sizes(ui, 4000, 300.0f, 30.0f);
    ui.cadence = 60; // D = 8 ticks
    ui.tick = 4;
    set_garage(*world, 7, 7, {1, 2, 3});
    ui_draw_garage_banner(ui, *world, 0, 300, 258, false);
    ASSERT_EQ(seen_sprites_of(ui, 3080).size(), 1u);
    // Four of the 8 ticks have passed, so half of the 320 is left.
    EXPECT_EQ(seen_sprites_of(ui, 3080)[0].x, -160.0f);
    EXPECT_EQ(banner_glyphs(ui).size(), 3u) << "the name ends at its first negative code";

    // From the right: 871 at r + 370 with r = trunc(0.5 x 688), the name at r + 446, y + 8.
    ui.draw_list.clear();
    ui_draw_garage_banner(ui, *world, 0, 300, 258, true);
    const auto right = seen_sprites_of(ui, 871);
    ASSERT_EQ(right.size(), 1u);
    // Trunc(0.5 x 688) is 344, which puts the sprite at 714 and the name at 790.
    EXPECT_EQ(right[0].x, 344.0f + 370.0f);
    EXPECT_EQ(right[0].y, 300.0f);
    const std::vector<SpriteQuad> glyphs = banner_glyphs(ui);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].x, 344.0f + 446.0f);
    EXPECT_EQ(glyphs[0].y, 308.0f);

    for (const std::int32_t selected : {-1, 10, 12345, -7}) {
        SCOPED_TRACE(selected);
        // Only the selection changes. The name of garage 7 is still stored, so an empty draw list
        // comes from the index being refused, for both the left and the right banner.
        std::memcpy(reinterpret_cast<unsigned char*>(&world->garages) + kGaragesSelectedAt, &selected,
                    sizeof selected);
        ui.draw_list.clear();
        ui_draw_garage_banner(ui, *world, 0, 300, 258, false);
        ui_draw_garage_banner(ui, *world, 0, 300, 258, true);
        EXPECT_TRUE(ui.draw_list.empty());
    }
}

TEST(UiBanners, IconPlate)
{
    Ui ui;
    ui_test::seed_texture_sizes(ui, 4000, 30.0f, 30.0f);
    ui_draw_icon_plate(ui, 230, 286, 257, 3132, 20);
    const auto plate = seen_sprites_of(ui, 3122);
    const auto icon = seen_sprites_of(ui, 3132);
    ASSERT_EQ(plate.size(), 1u);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(plate[0].x, 230.0f);
    EXPECT_EQ(plate[0].y, 286.0f);
    // The icon's x is the plate's plus the last argument, 230 + 20 = 250, and its y lies 2 below
    // the plate's, 286 + 2 = 288.
    EXPECT_EQ(icon[0].x, 250.0f);
    EXPECT_EQ(icon[0].y, 288.0f);
    EXPECT_EQ(icon[0].blend, 257);
}

} // namespace
