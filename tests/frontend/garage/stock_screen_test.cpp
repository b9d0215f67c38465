/*
 * Runs the stock screen without a window: StockRig fills a Ui, a FrontEnd and a World, enters the
 * module and then performs one update per step call. The screen's own step number is 1 while it
 * fades in, 2 on the kind tabs, 3 in the list and 4 while it leaves; open and open_list bring the
 * rig to 2 and 3. Tests press buttons or write the screen state, then look at the returned cues
 * and at the sprites of the latest update, since step empties the draw list first.
 */
#include "frontend/garage/stock_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/garage/inventory_fixture.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/support/seen_sprite.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr std::uint16_t kStockPadA = 0x100;
constexpr std::uint16_t kStockPadB = 0x200;
constexpr std::uint16_t kStockPadDown = 0x02;
constexpr std::uint16_t kStockPadRight = 0x08;
// Base of the help line addresses. A string takes 4, so the three lines of a kind take 12 and the
// five strings of the first table end at +20.
constexpr std::uint32_t kStockLines = 2089272;

// The stock screen on a recording Ui with `bodies` owned bodies and help lines in two string
// tables that follow each other: kind k's lines start at row 3k.
struct StockRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    explicit StockRig(int bodies)
    {
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        // Glyphs exist just for the characters in the help strings, each with its own code, so two
        // different lines cannot give equal codes.
        ui.font.glyphs = {{'a', 1}, {'b', 2}, {'l', 3}, {'0', 10}, {'1', 11}, {'2', 12}};
        ui.font.left.assign(16, 0);
        ui.font.advance.assign(16, 18);
        front_end.world = world.get();
        *front_end.catalogue = inventory_test::synthetic_catalogue(5, 8);
        Garages& g = world->garages;
        g = inventory_test::fresh_garages(6, 0);
        // Bodies take the first slots. Part numbers wrap at 8, the second count given to the
        // catalogue, so a ninth body would repeat part 0.
        for (int i = 0; i < bodies; ++i)
            g.owned[std::size_t(i)] = {
                -1, 0, kPartBody, std::int16_t(i % 8), {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
        LayoutTable starts;
        starts.name = "stock_module_kind_starts";
        starts.count = 8;
        for (std::uint32_t k = 0; k < 8; ++k)
            starts.values.push_back(double(kStockLines + 12 * k));
        LayoutTable first;
        first.name = "stock_module_lines";
        first.layout = "string";
        first.va = kStockLines;
        first.strings = {"b0", "b1", "b2", "l0", "l1"};
        first.count = 5;
        // Copied for its layout, then moved to +20, right where the first table ends, so the two
        // read as one run of eight strings.
        LayoutTable second = first;
        second.name = "stock_module_lines_more";
        second.va = kStockLines + 20;
        second.strings = {"l2", "a0", "a1"};
        second.count = 3;
        ui.layouts["stock_module"] = {starts, first, second};
        front_end.screen = StockScreen{};
        // Comes last because it works on the world, layouts and screen set up above.
        stock_module_enter(front_end, ui);
    }
    // std::get throws if the front end holds another screen.
    StockScreen& s() { return std::get<StockScreen>(front_end.screen); }
    // One update with `pressed` given both as a new press and as a repeat; the pad is released
    // afterwards and the tick advances. Returns the cues in order.
    std::vector<int> step(std::uint16_t pressed = 0)
    {
        ui.cues.clear();
        ui.draw_list.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        stock_module_update(front_end, ui);
        ui.pads[0] = SeatPad{};
        ++ui.tick;
        std::vector<int> cues;
        for (const UiCue& c : ui.cues) {
            // Cue 44 is left out so that tests can compare whole lists and expect an empty one for
            // ignored input.
            if (c.cue != 44)
                cues.push_back(c.cue);
        }
        return cues;
    }
    void open()
    {
        step();
        // Step 1 is the fade-in, during which the tabs take no input yet.
        while (s().step == 1)
            step();
    }
    void open_list()
    {
        open();
        // Accept opens the list of the tab under the cursor, which after open is the body tab.
        step(kStockPadA);
        for (int i = 0; i < 20; ++i)
            step(); // the pop-ins open
    }
    std::size_t sprites_of(std::int32_t texture) const
    {
        return ui_test::seen_sprites_of(ui, texture).size();
    }
};

TEST(StockScreen, TabKindsAndTheLeaveCell)
{
    // Indexed by row, then column. Column 4 gives 8 in both rows because the leave cell spans
    // them.
    const std::int32_t kinds[2][5] = {{0, 2, 3, 5, 8}, {1, 4, 6, 7, 8}};
    for (std::int32_t r = 0; r < 2; ++r) {
        for (std::int32_t c = 0; c < 5; ++c)
            EXPECT_EQ(stock_tab_kind(c, r), kinds[r][c]);
    }
    StockRig rig(0);
    rig.open();
    EXPECT_EQ(rig.s().step, 2);
    rig.s().tab_col = 3;
    rig.s().tab_row = 0;
    // From row 0 the cursor enters the leave cell as row 1, so there is one way to be on it.
    EXPECT_EQ(rig.step(kStockPadRight), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().tab_col, 4);
    EXPECT_EQ(rig.s().tab_row, 1);
    EXPECT_EQ(rig.s().kind, kStockLeave);
    // Leave fades out to exit 0; back on leave does nothing.
    EXPECT_TRUE(rig.step(kStockPadB).empty());
    EXPECT_EQ(rig.step(kStockPadA), (std::vector<int>{5}));
    EXPECT_EQ(rig.s().step, 4);
    // The limit of 100 makes a fade that never ends fail at the exit check and not hang the test.
    for (int i = 0; i < 100 && rig.s().step == 4; ++i)
        rig.step();
    EXPECT_EQ(rig.front_end.exit_index, 0);
    // Cleared first so that the write of opaque black by the leave can be seen.
    rig.ui.clear_colour = 0;
    stock_module_leave(rig.front_end, rig.ui);
    EXPECT_EQ(rig.ui.clear_colour, 0xFF000000u);
}

TEST(StockScreen, BackOnATabJumpsToLeave)
{
    StockRig rig(0);
    rig.open();
    EXPECT_EQ(rig.step(kStockPadB), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().tab_col, 4);
    EXPECT_EQ(rig.s().tab_row, 1);
}

TEST(StockScreen, AnEmptyKindShowsNoCursorNoCard)
{
    StockRig rig(0);
    rig.open_list();
    EXPECT_EQ(rig.s().step, 3);
    EXPECT_EQ(rig.s().kind, kPartBody);
    // Without an owned body neither the cursor bar 2600 nor 2606 is drawn; the rig with one body
    // below shows each once.
    EXPECT_EQ(rig.sprites_of(2600), 0u);
    EXPECT_EQ(rig.sprites_of(2606), 0u);
    EXPECT_EQ(rig.sprites_of(2616), 1u); // the kind picture still shows

    StockRig one(1);
    one.open_list();
    EXPECT_EQ(one.sprites_of(2600), 1u);
    EXPECT_EQ(one.sprites_of(2606), 1u);
}

// The lit header tab and the list's cursor bar pulse between 0.3 and full, as the screens'
// other highlights do; the triangle-wave flag would fade them out to nothing once a cycle.
TEST(StockScreen, TheLitTabAndTheCursorBarPulseBetweenAThirdAndFull)
{
    // Masking with both flags makes the comparison fail if kSpritePulse is set beside
    // kSpritePulseHigh.
    const std::uint32_t pulses = kSpritePulse | kSpritePulseHigh;
    StockRig rig(1);
    rig.open();
    ASSERT_EQ(rig.s().step, 2);
    rig.s().tab_col = 0;
    rig.s().tab_row = 0;
    rig.step();
    const std::vector<ui_test::SeenSprite> tab = ui_test::seen_sprites_of(rig.ui, 2570);
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_EQ(tab[0].flags & pulses, kSpritePulseHigh) << "the lit header while the tabs take input";
    rig.step(kStockPadA);
    for (int i = 0; i < 20; ++i)
        rig.step();
    ASSERT_EQ(rig.s().step, 3);
    const std::vector<ui_test::SeenSprite> bar = ui_test::seen_sprites_of(rig.ui, 2600);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].flags & pulses, kSpritePulseHigh) << "the cursor bar";
    const std::vector<ui_test::SeenSprite> lit = ui_test::seen_sprites_of(rig.ui, 2570);
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit[0].flags & pulses, kSpritePulseHigh) << "the lit header while the list is open";
}

TEST(StockScreen, ScrollArrowsWithSevenEntries)
{
    StockRig rig(7);
    rig.open_list();
    EXPECT_EQ(rig.sprites_of(2549), 0u);
    EXPECT_EQ(rig.sprites_of(2548), 1u);
    // Six entries fit. Six moves down put the cursor on entry 6, the seventh, so the list scrolls
    // by one: 2548, for entries below, goes and 2549, for entries above, appears.
    for (int i = 0; i < 6; ++i)
        rig.step(kStockPadDown);
    EXPECT_EQ(rig.s().first, 1);
    rig.step();
    EXPECT_EQ(rig.sprites_of(2549), 1u);
    EXPECT_EQ(rig.sprites_of(2548), 0u);

    StockRig six(6);
    six.open_list();
    EXPECT_EQ(six.sprites_of(2549) + six.sprites_of(2548), 0u);
}

// Kind 1's three lines run from the end of the first string table into the second; a start
// below the table gives an empty line.
TEST(StockScreen, HelpRowsRunAcrossStringTables)
{
    struct Case {
        std::int32_t kind;
        std::int32_t part;
        double start;
        std::string line;
    };
    const Case cases[] = {
        {0, 1, kStockLines, "b1"},      {1, 0, kStockLines + 12, "l0"}, {1, 2, kStockLines + 12, "l2"},
        {2, 1, kStockLines + 24, "a1"}, {0, 0, kStockLines - 8, ""},
    };
    for (const Case& c : cases) {
        StockRig rig(0);
        // Table 0 holds the kind starts. The first four cases write the value it already has; the
        // last puts kind 0 two strings before the first table.
        rig.ui.layouts["stock_module"][0].values[std::size_t(c.kind)] = c.start;
        StockScreen& s = rig.s();
        s.kind = c.kind;
        PartListEntry entry;
        entry.part = c.part;
        // The address is start + 4 * part: kind 1, part 2 gives 12 + 8 = 20, the first string of
        // the second table, "l2".
        s.lists[std::size_t(c.kind)].entries = {entry};
        stock_module_help_line(rig.ui, s);
        EXPECT_EQ(s.help.codes, ui_text_codes(rig.ui, c.line)) << c.kind << " " << c.part;
    }
}

} // namespace
