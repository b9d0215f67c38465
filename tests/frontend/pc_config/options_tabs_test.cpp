/*
 * Checks which tabs the options screen shows, where they sit and how clicks and long values are
 * resolved, with tables of inputs and expected results. The tab list depends on two flags in
 * OptionsScreenState, so the first two tests set those flags and compare page numbers with tab
 * positions. The remaining tests pass their input straight in and need no screen state or
 * framework.
 */
#include "frontend/pc_config/options_tabs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/pc_config/fit_value_text.h"
#include "frontend/pc_config/glyph_art.h"
#include "frontend/pc_config/options_screen_state.h"

namespace {

struct TabsFormCase {
    const char* name;
    bool music_only;
    bool in_fight;
    std::vector<int> pages;
};

TEST(OptionsTabs, TheThreeFormsTheirPagesAndPositions)
{
    const std::vector<TabsFormCase> cases = {
        {"plain", false, false, {0, 1, 2, 3, 4, 5, 6}},
        {"fight overlay", false, true, {7, 0, 1, 2, 3, 4, 5, 6}},
        {"music-only", true, false, {8, 9, 6}},
        {"music-only wins over the overlay", true, true, {8, 9, 6}},
    };
    for (const TabsFormCase& c : cases) {
        OptionsScreenState state;
        state.music_only = c.music_only;
        state.in_fight = c.in_fight;
        ASSERT_EQ(options_tab_count(state), int(c.pages.size())) << c.name;
        // The mapping is checked both ways, from position to page and back. With the fight
        // overlay, page 7 takes tab 0, so page 0 moves to tab 1.
        for (int i = 0; i < int(c.pages.size()); ++i) {
            EXPECT_EQ(options_tab_page(state, i), c.pages[std::size_t(i)]) << c.name << " tab " << i;
            EXPECT_EQ(options_tab_of_page(state, c.pages[std::size_t(i)]), i) << c.name << " tab " << i;
        }
    }
}

TEST(OptionsTabs, CheatsSitOnGameAndMissingPagesOnTheFirstTab)
{
    OptionsScreenState state;
    // Page 10 counts as page 5: tab 5 in the plain list, and tab 6 once the overlay puts page 7 in
    // front. The music-only list has no page 5, so the answer there falls back to 0.
    EXPECT_EQ(options_tab_of_page(state, 10), 5);
    EXPECT_EQ(options_tab_of_page(state, 7), 0) << "OPTIONS is not in the plain list";
    state.in_fight = true;
    EXPECT_EQ(options_tab_of_page(state, 10), 6);
    state.music_only = true;
    EXPECT_EQ(options_tab_of_page(state, 10), 0);
    EXPECT_EQ(options_tab_of_page(state, 2), 0);
}

TEST(OptionsTabs, ItemCountsAndRectangles)
{
    const std::vector<std::pair<int, int>> counts = {{0, 9}, {1, 11}, {2, 6},  {3, 10},  {4, 36}, {6, 0},
                                                     {7, 6}, {8, 4},  {9, 14}, {10, 10}, {11, 0}};
    for (const auto& [page, count] : counts)
        EXPECT_EQ(options_page_item_count(page), count) << "page " << page;
    EXPECT_EQ(options_tab_rect(2), (SpriteRect{46, 184, 238, 224, -1}));
    EXPECT_EQ(options_row_rect(0), (SpriteRect{252, 98, 608, 130, -1}));
    // Rows are 32 high but 26 apart: row 9 starts at 98 + 9 * 26 = 332.
    EXPECT_EQ(options_row_rect(9), (SpriteRect{252, 332, 608, 364, -1}));
    EXPECT_STREQ(options_tab_name(10), "GAME");
    EXPECT_STREQ(options_tab_name(4), "BINDINGS");
}

struct ClickStepCase {
    bool wide;
    float x;
    int pad_step;
    int expected;
};

TEST(OptionsTabs, ClickColumns)
{
    // A narrow row splits at x = 517 and ignores pad_step. A wide row hands pad_step back left of
    // 370, steps -1 from 370 and +1 from 478.
    const std::vector<ClickStepCase> cases = {
        {false, 260.0f, 0, -1}, {false, 516.9f, 0, -1}, {false, 517.0f, 0, 1},
        {false, 600.0f, -1, 1}, {true, 300.0f, 0, 0},   {true, 369.9f, 1, 1},
        {true, 370.0f, 0, -1},  {true, 477.9f, 0, -1},  {true, 478.0f, 0, 1},
    };
    for (const ClickStepCase& c : cases)
        EXPECT_EQ(options_click_step(c.wide, c.x, c.pad_step), c.expected)
            << (c.wide ? "wide " : "narrow ") << c.x;
}

struct FitCase {
    const char* text;
    int max_width;
    const char* expected;
};

TEST(FitValueText, CutsAtSlashesFromTheEnd)
{
    // Every character is 10 pixels wide: no glyphs, a space of 10.
    GlyphArt art;
    art.thin.space = 10;
    // The 12 characters need 120 pixels, so 119 already cuts. "W/UP+" needs 50, so 49 cuts again
    // to "W+", which is kept even at 5 because no slash is left to cut at. Text without a slash
    // comes back whole, however narrow the space.
    const std::vector<FitCase> cases = {
        {"W/UP/L CLICK", 120, "W/UP/L CLICK"},
        {"W/UP/L CLICK", 119, "W/UP+"},
        {"W/UP/L CLICK", 50, "W/UP+"},
        {"W/UP/L CLICK", 49, "W+"},
        {"W/UP/L CLICK", 5, "W+"},
        {"NO SLASH AT ALL", 20, "NO SLASH AT ALL"},
        {"", 0, ""},
        {"/", 5, "+"},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(fit_value_text(art, c.text, c.max_width), c.expected) << c.text << " in " << c.max_width;
}

} // namespace
