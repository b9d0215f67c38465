#include "frontend/number_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "text_model_run.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/ui.h"

namespace {

// Font f glyph k is image 1000 + 16 f + k, 10 + k wide; font 0 has rows 0..15 but glyph 14
// as a hole (-1 is still a row); font 1 stops after the digits. Font 4 has no rows.
constexpr std::int32_t kFirstImage = 1000;
constexpr std::int32_t kFallbackImage = 2282;

std::int32_t advance_of(std::int32_t k)
{
    return 10 + k;
}

Ui group_ui(std::int32_t last_font_glyphs = 10)
{
    Ui ui;
    SheetImage image;
    image.rect = {0.0f, 0.0f, 8.0f, 12.0f};
    ui.sheets.images.assign(4000, image);
    LayoutTable table;
    table.name = kNumberFontTable;
    table.layout = "NumberFontEntry";
    for (std::int32_t k = 0; k < 16; ++k)
        table.font_rows.push_back(NumberFontEntry{kFirstImage + k, advance_of(k)});
    for (std::int32_t k = 0; k < last_font_glyphs; ++k)
        table.font_rows.push_back(NumberFontEntry{kFirstImage + 16 + k, advance_of(k)});
    ui.layouts[kNumberFontLayout] = LayoutFile{table};
    return ui;
}

// The drawn glyphs as text, left to right: digits, ':' for glyph 15, '/' for glyph 14,
// each with its x.
struct Drawn {
    std::string text;
    std::vector<std::int32_t> xs;
};

Drawn drawn(const Ui& ui)
{
    std::vector<std::pair<std::int32_t, char>> glyphs;
    for (const SpriteQuad& quad : ui.draw_list) {
        const std::int32_t image = quad.key - 0x10000;
        const std::int32_t k = (image - kFirstImage) % 16;
        char c = '?';
        if (image >= kFallbackImage && image <= kFallbackImage + 9)
            c = char('0' + image - kFallbackImage);
        else if (k <= 9)
            c = char('0' + k);
        else if (k == 14)
            c = '/';
        else if (k == 15)
            c = ':';
        glyphs.emplace_back(std::int32_t(quad.x), c);
    }
    std::sort(glyphs.begin(), glyphs.end());
    Drawn d;
    for (const auto& [x, c] : glyphs) {
        d.text += c;
        d.xs.push_back(x);
    }
    return d;
}

TEST(NumberFontGlyph, RowsThenTheFontFourDigits)
{
    Ui ui = group_ui();
    struct Case {
        std::int32_t font;
        std::int32_t glyph;
        bool found;
        std::int32_t texture;
        std::int32_t advance;
    };
    const Case cases[] = {
        {0, 0, true, kFirstImage, 10},
        {0, 15, true, kFirstImage + 15, 25},
        {1, 9, true, kFirstImage + 25, 19},
        {1, 10, false, -7, -7},
        {4, 0, true, kFallbackImage, 28},
        {4, 9, true, kFallbackImage + 9, 28},
        {4, 10, false, -7, -7},
        {0, -20, false, -7, -7},
        {-1, 3, false, -7, -7},
        {3, 15, false, -7, -7},
    };
    for (const Case& c : cases) {
        std::int32_t texture = -7;
        std::int32_t advance = -7;
        EXPECT_EQ(number_font_glyph(ui, c.font, c.glyph, texture, advance), c.found)
            << c.font << " " << c.glyph;
        EXPECT_EQ(texture, c.texture) << c.font << " " << c.glyph;
        EXPECT_EQ(advance, c.advance) << c.font << " " << c.glyph;
    }
}

TEST(UiDrawNumberGroup, ClockAndDateWithTheirSeparators)
{
    Ui ui = group_ui();
    ui_draw_date_small(ui, 7, 5, 3, 100, 40, 259, 0xFFFFFFFFu, 0);
    Drawn clock = drawn(ui);
    EXPECT_EQ(clock.text, "07:05:03");
    // Two digits of width 10 each, then the colon's advance of 25.
    EXPECT_EQ(clock.xs, (std::vector<std::int32_t>{100, 110, 120, 145, 155, 165, 190, 200}));
    for (const SpriteQuad& quad : ui.draw_list) {
        EXPECT_EQ(quad.blend, 259);
        EXPECT_EQ(quad.color, 0xFFFFFFFFu);
        EXPECT_EQ(std::int32_t(quad.y), 40);
    }

    ui.draw_list.clear();
    ui_draw_date_large(ui, 2026, 12, 9, 0, 0, 300, 0xFF102030u, 0);
    EXPECT_EQ(drawn(ui).text, "2026/12/09");
}

// A font without the separator row draws the numbers side by side, each two zero-glyph
// widths after the last (the digits keep their own advances).
TEST(UiDrawNumberGroup, MissingSeparatorLeavesNoGap)
{
    Ui ui = group_ui();
    ui_draw_date_small(ui, 12, 34, 56, 0, 0, 259, 0xFFFFFFFFu, 1);
    const Drawn d = drawn(ui);
    EXPECT_EQ(d.text, "123456");
    EXPECT_EQ(d.xs, (std::vector<std::int32_t>{0, 11, 20, 33, 40, 55}));
}

// Font 4's digits come from the built-in images, 28 apart, and it has no separator.
TEST(UiDrawNumberGroup, FontFourFallsBackToBuiltInDigits)
{
    Ui ui = group_ui();
    std::int32_t texture = 0;
    std::int32_t advance = 0;
    ASSERT_TRUE(number_font_glyph(ui, 4, 0, texture, advance));
    ui_draw_date_small(ui, 1, 2, 3, 10, 0, 259, 0xFFFFFFFFu, 4);
    const Drawn d = drawn(ui);
    EXPECT_EQ(d.text, "010203");
    EXPECT_EQ(d.xs.front(), 10);
    EXPECT_EQ(d.xs[2], 10 + 2 * 28);
}

TEST(UiDrawPlayTime, HoursMinutesSecondsAsPythonDivmod)
{
    const std::vector<std::int32_t> times = {219660, 59, 21600000, 0, 216000 - 1, 3600 * 59 + 60 * 59};
    std::vector<std::string> lines;
    for (const std::int32_t t : times)
        lines.push_back("play " + std::to_string(t));
    const std::vector<std::string> model = frontend_test::text_model(lines);
    ASSERT_EQ(model.size(), times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        std::istringstream in(model[i]);
        int h = 0;
        int m = 0;
        int s = 0;
        in >> h >> m >> s;
        char want[32];
        std::snprintf(want, sizeof want, "%02d:%02d:%02d", h, m, s);
        Ui ui = group_ui();
        ui_draw_play_time(ui, times[i], 0, 0, 259, 0xFFFFFFFFu, 0);
        EXPECT_EQ(drawn(ui).text, want) << times[i];
    }
    // The named cases, spelled out.
    EXPECT_EQ(model[0], "1 1 1");
    EXPECT_EQ(model[1], "0 0 0");
    EXPECT_EQ(model[2], "100 0 0");
    // The third hour digit moves the rest on by one digit width.
    Ui ui = group_ui();
    ui_draw_play_time(ui, 21600000, 0, 0, 259, 0xFFFFFFFFu, 0);
    EXPECT_EQ(drawn(ui).xs, (std::vector<std::int32_t>{0, 11, 21, 30, 55, 65, 75, 100, 110}));
}

} // namespace
