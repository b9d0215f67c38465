#include "frontend/shops/name_entry_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frontend/front_end.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kCellCode = 7; // every cell of the draw fixture shows glyph 7

// A grid of one letter everywhere and a layout whose third row holds `values`.
struct DrawFixture {
    explicit DrawFixture(std::vector<double> values)
    {
        ui_test::seed_texture_sizes(ui, 4000, 20.0f, 20.0f);
        ui.font.glyphs['A'] = kCellCode;
        ui.font.left.assign(16, 0);
        ui.font.advance.assign(16, 18);
        LayoutTable grid;
        grid.name = "name_entry_grid";
        grid.strings.assign(360, "A");
        grid.count = 360;
        LayoutTable layout;
        layout.name = "name_entry_layout";
        layout.row_numbers = {{}, {}, values};
        ui.layouts["name_entry"] = {grid, layout};
        screen.grid_alpha = 1.0f;
        screen.page_fade = 1.0f;
        screen.intro_count = 10;
    }

    // Glyph sprites of the grid: the ones drawn at the grid's colour.
    std::vector<ui_test::SeenSprite> glyphs() const
    {
        std::vector<ui_test::SeenSprite> out;
        for (const SpriteQuad& quad : ui.draw_list) {
            const ui_test::SeenSprite seen = ui_test::seen_sprite(quad);
            if ((seen.color & 0xFFFFFF) == 0xC0C0C0)
                out.push_back(seen);
        }
        return out;
    }

    Ui ui;
    FrontEnd front_end;
    NameEntryScreen screen;
};

TEST(NameEntryDraw, GridCellsFollowTheLayoutSteps)
{
    std::vector<double> values(37, 0.0);
    values[32] = 20.0;
    values[33] = 24.0;
    DrawFixture f(values);
    name_entry_screen_draw(f.front_end, f.ui, f.screen, true);
    const auto glyphs = f.glyphs();
    ASSERT_EQ(glyphs.size(), 90u);
    // Columns inside rows: cell (r, c) is the (c x 6 + r)-th drawn.
    EXPECT_EQ(glyphs[0].x, 72.0f);
    EXPECT_EQ(glyphs[0].y, 180.0f);
    EXPECT_EQ(glyphs[6 * 3 + 2].x, 72.0f + 3 * 20.0f);
    EXPECT_EQ(glyphs[6 * 3 + 2].y, 180.0f + 2 * 24.0f);
}

TEST(NameEntryDraw, MissingStepsPutEveryCellAtTheCorner)
{
    DrawFixture f({});
    name_entry_screen_draw(f.front_end, f.ui, f.screen, true);
    for (const auto& glyph : f.glyphs()) {
        EXPECT_EQ(glyph.x, 72.0f);
        EXPECT_EQ(glyph.y, 180.0f);
    }
}

TEST(NameEntryDraw, CursorsAndTheLetterCursorOfAFullName)
{
    std::vector<double> values(37, 0.0);
    // Cursor k: texture 500 + k at (10 k, 5), layer 6.
    for (int k = 0; k < 3; ++k) {
        values[std::size_t(1 + 4 * k)] = 500 + k;
        values[std::size_t(2 + 4 * k)] = 10 * k;
        values[std::size_t(3 + 4 * k)] = 5;
        values[std::size_t(4 + 4 * k)] = 6;
    }
    values[32] = 20;
    values[33] = 24;
    values[34] = 100;
    values[35] = 3;
    values[36] = 18;
    struct Case {
        std::int32_t length;
        float letter_x;
    };
    for (const Case c : {Case{0, 20.0f}, Case{3, 20.0f + 54.0f}, Case{8, 20.0f + 7 * 18.0f}}) {
        DrawFixture f(values);
        f.screen.length = c.length;
        f.screen.column = 2;
        f.screen.row = 1;
        f.screen.tab = 1;
        f.screen.tab_row = 6;
        f.screen.blink_phase = 1.0f;
        name_entry_screen_draw(f.front_end, f.ui, f.screen, true);
        const auto grid = ui_test::seen_sprites_of(f.ui, 500);
        ASSERT_EQ(grid.size(), 1u);
        EXPECT_EQ(grid[0].x, 40.0f);
        EXPECT_EQ(grid[0].y, 5.0f + 24.0f);
        const auto tab = ui_test::seen_sprites_of(f.ui, 501);
        ASSERT_EQ(tab.size(), 1u);
        EXPECT_EQ(tab[0].x, 10.0f + 100.0f);
        EXPECT_EQ(tab[0].y, 5.0f + 18.0f);
        const auto letter = ui_test::seen_sprites_of(f.ui, 502);
        ASSERT_EQ(letter.size(), 1u);
        EXPECT_EQ(letter[0].x, c.letter_x) << c.length;
    }
    // Without the blink the grid cursor is hidden and the others dimmed.
    DrawFixture f(values);
    name_entry_screen_draw(f.front_end, f.ui, f.screen, false);
    EXPECT_TRUE(ui_test::seen_sprites_of(f.ui, 500).empty());
    const auto tab = ui_test::seen_sprites_of(f.ui, 501);
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_EQ(tab[0].color >> 24, 0x60u);
}

// The name plate pops in over the intro's ten counts: wide and flat first, whole once the
// count stops at 10 (a curve longer than the count would leave it flat for good).
TEST(NameEntryDraw, ThePlateIsWholeWhenTheIntroCountStops)
{
    struct Case {
        std::int32_t intro;
        float scale_x, scale_y;
    };
    for (const Case c : {Case{3, 0.72f, 0.05f}, Case{7, 1.12f, 0.43f}, Case{10, 1.0f, 1.0f}}) {
        DrawFixture f(std::vector<double>(37, 0.0));
        f.screen.intro_count = c.intro;
        name_entry_screen_draw(f.front_end, f.ui, f.screen, true);
        const auto plate = ui_test::seen_sprites_of(f.ui, 2094);
        ASSERT_EQ(plate.size(), 1u) << c.intro;
        EXPECT_NEAR(plate[0].scale_x, c.scale_x, 1e-5f) << c.intro;
        EXPECT_NEAR(plate[0].scale_y, c.scale_y, 1e-5f) << c.intro;
    }
}

// The selected garage's banner sits at y 378 on layer 6, as on the other garage screens,
// and slides in from the update at which input began (none before it).
TEST(NameEntryDraw, TheGarageBannerSlidesInAtTheBottomOnceInputBegins)
{
    constexpr std::int32_t kLeftBanner = 3080;
    DrawFixture f(std::vector<double>(37, 0.0));
    auto world = std::make_unique<World>();
    world->garages.selected = 2;
    f.front_end.world = world.get();
    f.ui.tick = 1000;

    f.screen.clock = -1; // still fading in
    name_entry_screen_draw(f.front_end, f.ui, f.screen, false);
    EXPECT_TRUE(ui_test::seen_sprites_of(f.ui, kLeftBanner).empty());

    f.ui.draw_list.clear();
    f.screen.clock = 1000 - 100; // long since in
    name_entry_screen_draw(f.front_end, f.ui, f.screen, true);
    const auto banner = ui_test::seen_sprites_of(f.ui, kLeftBanner);
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0].x, 0.0f);
    EXPECT_EQ(banner[0].y, 378.0f);
    EXPECT_EQ(banner[0].blend, 6);
}

TEST(NameEntryDraw, GridCellsAndLayoutValues)
{
    Ui ui;
    EXPECT_EQ(name_entry_grid_cell(ui, 0, 0, 0), -1) << "no table";
    EXPECT_TRUE(name_entry_layout_values(ui).empty());
    ui.font.glyphs['B'] = 12;
    LayoutTable grid;
    grid.name = "name_entry_grid";
    grid.strings = std::vector<std::string>(100, "");
    grid.strings[1 * 15 + 4] = "B";
    grid.strings[90 + 2] = "B";
    grid.count = 100;
    ui.layouts["name_entry"] = {grid};
    EXPECT_EQ(name_entry_grid_cell(ui, 0, 1, 4), 12);
    EXPECT_EQ(name_entry_grid_cell(ui, 1, 0, 2), 12);
    EXPECT_EQ(name_entry_grid_cell(ui, 0, 0, 0), -1) << "an empty cell";
    EXPECT_EQ(name_entry_grid_cell(ui, 1, 5, 14), -1) << "past the values";
}

} // namespace
