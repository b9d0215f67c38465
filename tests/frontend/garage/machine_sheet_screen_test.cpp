/*
 * Runs the machine sheet screen through entering, updating and leaving without a window, and
 * judges it by its state, the cues it plays and the sprites it queues. SpecRig prepares fonts,
 * layouts and catalogue and enters the screen; open then brings it to the step that takes input,
 * and each call of step is one update with one frame's input. Tests must open the rig before
 * pressing anything.
 */
#include "frontend/garage/machine_sheet_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frontend/front_end.h"
#include "tables/part_catalogue.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr std::uint16_t kSpecRight = 0x08;
constexpr std::uint16_t kSpecB = 0x200;
constexpr std::uint32_t kNotEquipRed = 0xFFFF6060u;

// The machine sheet screen on a recording Ui, with a hand-written "spec_gantrek" layout.
struct SpecRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    // Layouts, glyphs, catalogue and the caller's state are all set before spec_screen_enter runs,
    // so the screen finds them in place.
    explicit SpecRig(std::int32_t caller)
    {
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        front_end.world = world.get();
        LayoutFile layout;
        LayoutTable sprites;
        sprites.name = "spec_sprites";
        for (int i = 0; i < 14; ++i)
            sprites.sprites.push_back(LayoutSprite{3500 + i, float(i), float(i), 260, 0xFFFFFFFFu, 1, 0});
        // The -1 rows split the table into groups 0 to 4, 6 to 8 and 10 to 12. The tests see row 3
        // and row 6 on the weapons page, and row 10 on the numbers page only.
        sprites.sprites[5].sprite = -1;
        sprites.sprites[9].sprite = -1;
        sprites.sprites[13].sprite = -1;
        layout.push_back(sprites);
        LayoutTable help;
        help.name = "spec_gantrek_help";
        help.layout = "string";
        help.strings = {"numbers"};
        help.count = 1;
        layout.push_back(help);
        help.name = "spec_gantrek_help_page2";
        help.strings = {"weapons"};
        layout.push_back(help);
        ui.layouts["spec_gantrek"] = layout;
        // The nine full-width letters of the empty weapon slot, as glyphs 1..9.
        const std::uint32_t letters[] = {0xFF2E, 0xFF4F, 0xFF54, 0x3000, 0xFF25,
                                         0xFF51, 0xFF55, 0xFF49, 0xFF50};
        for (int i = 0; i < 9; ++i)
            ui.font.glyphs[letters[i]] = i + 1;
        // Both tables are indexed by glyph. The highest glyph used is 11, in the arm weapon's
        // name, so they need 12 entries.
        ui.font.left.assign(12, 0);
        ui.font.advance.assign(12, 18);
        front_end.catalogue->arm_weapons.resize(1);
        front_end.catalogue->arm_weapons[0].name_glyphs = {10, 11, -1};
        front_end.catalogue->bodies.resize(1);
        front_end.catalogue->bodies[0].body_class = 2;
        front_end.catalogue->chips.resize(1);
        front_end.catalogue->chips[0].name_glyphs = {4, 5, -1};
        front_end.screen = SpecScreen{};
        front_end.previous_state = caller;
        spec_screen_enter(front_end, ui);
    }
    // std::get throws if the front end holds some other screen.
    SpecScreen& s() { return std::get<SpecScreen>(front_end.screen); }
    // Cues and sprites are cleared first, so what a test sees comes from this update alone.
    // Buttons, click and wheel are reset afterwards and last one frame, while the pointer's
    // position stays until a test moves it.
    std::vector<int> step(std::uint16_t pressed = 0)
    {
        ui.cues.clear();
        ui.draw_list.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        spec_screen_update(front_end, ui);
        ui.pads[0] = SeatPad{};
        ui.pointer.clicked = false;
        ui.pointer.wheel = 0;
        std::vector<int> cues;
        for (const UiCue& c : ui.cues)
            cues.push_back(c.cue);
        return cues;
    }
    // Gives the screen one update with fade phase 2, then sets the phase to 0 and updates until
    // step 1 is over.
    void open()
    {
        ui.fade_phase = 2;
        step();
        ui.fade_phase = 0;
        while (s().step == 1)
            step();
    }
    // Counts the quads of one colour on one text line. The range is half open: 213 takes in y from
    // 213 up to but not including 231, so the next weapon line at 261 stays out.
    std::size_t quads_in(std::uint32_t colour, float y) const
    {
        std::size_t n = 0;
        for (const SpriteQuad& q : ui.draw_list)
            n += q.color == colour && q.y >= y && q.y < y + 18.0f;
        return n;
    }
};

TEST(SpecScreen, LeavingTakesTheExitOfTheCaller)
{
    // Pairs of calling state and expected exit. A caller of -1 gets exit 2, the same as state 22.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{14, 0}, {4, 1},  {15, 3},
                                                           {43, 4}, {22, 2}, {-1, 2}};
    for (const auto& [caller, exit] : cases) {
        SpecRig rig(caller);
        rig.open();
        EXPECT_EQ(rig.s().step, 2);
        EXPECT_TRUE(rig.s().song.shown);
        EXPECT_EQ(rig.s().song.y, 419);
        EXPECT_EQ(rig.step(kSpecB), (std::vector<int>{8}));
        EXPECT_EQ(rig.s().step, 3);
        EXPECT_EQ(rig.ui.fade_phase, 1);
        // The exit must stay unset while step 3 lasts; it appears only once that step has ended.
        while (rig.s().step == 3) {
            EXPECT_EQ(rig.front_end.exit_index, -1);
            rig.step();
        }
        EXPECT_EQ(rig.front_end.exit_index, exit) << caller;
        // Set to another value first, so that the opaque black can only come from leaving the
        // screen.
        rig.ui.clear_colour = 0;
        spec_screen_leave(rig.front_end, rig.ui);
        EXPECT_EQ(rig.ui.clear_colour, 0xFF000000u);
    }
}

TEST(SpecScreen, PagesFlipByPadClickAndWheel)
{
    SpecRig rig(14);
    rig.open();
    EXPECT_EQ(rig.s().page, 0);
    EXPECT_EQ(rig.step(kSpecRight), (std::vector<int>{9}));
    EXPECT_EQ(rig.s().page, 1);
    rig.ui.pointer.x = 300;
    rig.ui.pointer.y = 300;
    rig.ui.pointer.present = true;
    rig.ui.pointer.clicked = true;
    // A flip also restarts the pulse from the current tick, hence 700 in pulse_base.
    rig.ui.tick = 700;
    EXPECT_EQ(rig.step(), (std::vector<int>{9}));
    EXPECT_EQ(rig.s().page, 0);
    EXPECT_EQ(rig.ui.pulse_base, 700);
    rig.ui.pointer.wheel = 1;
    EXPECT_EQ(rig.step(), (std::vector<int>{9}));
    EXPECT_EQ(rig.s().page, 1);
    // The click has to be set again because step cleared it. At x 20 it neither flips the page nor
    // plays a cue.
    rig.ui.pointer.x = 20; // outside the page area
    rig.ui.pointer.clicked = true;
    EXPECT_TRUE(rig.step().empty());
    EXPECT_EQ(rig.s().page, 1);
}

TEST(SpecScreen, WeaponsPageShowsNamesAndNotEquip)
{
    SpecRig rig(14);
    rig.front_end.spec_machine.build.weapon_rows = {0, -1, -1, 0};
    rig.open();
    rig.step(kSpecRight);
    // The press flipped the page; the draw list counted below is that of a further update without
    // input.
    rig.step();
    // Arm A has a name; arm B and back A are empty: nine red letters each; back B's row is
    // missing from an empty table.
    EXPECT_EQ(rig.quads_in(0xFFF0F0F0u, 213), 2u);
    EXPECT_EQ(rig.quads_in(kNotEquipRed, 261), 9u);
    EXPECT_EQ(rig.quads_in(kNotEquipRed, 309), 9u);
    EXPECT_EQ(rig.quads_in(kNotEquipRed, 357), 9u);
    // The weapons page's rows from row 6; row 6 itself at (76, 184).
    const auto six = ui_test::seen_sprites_of(rig.ui, 3506);
    ASSERT_EQ(six.size(), 1u);
    // The layout puts row 6 at (6, 6), so this page shifts it by (70, 178). Row 3 below moves from
    // (3, 3) by (48, 101), so the two groups have different origins.
    EXPECT_EQ(six[0].x, 76.0f);
    EXPECT_EQ(six[0].y, 184.0f);
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 3510).size(), 0u);
    const auto three = ui_test::seen_sprites_of(rig.ui, 3503);
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(three[0].x, 51.0f);
    EXPECT_EQ(three[0].y, 104.0f);
}

TEST(SpecScreen, NamesClassIconAndTheChipsOwnName)
{
    SpecRig rig(14);
    rig.front_end.spec_machine.build.body = 0;
    rig.front_end.spec_machine.build.chip = 0;
    rig.front_end.spec_machine.name = {1, 2, 3, -1, -1, -1, -1, -1, -1};
    rig.open();
    rig.step();
    EXPECT_EQ(rig.quads_in(0xFFF0F0F0u, 133), 3u);
    EXPECT_EQ(rig.quads_in(0xFFF0F0F0u, 161), 2u); // the chip row's own name: it starts with -1
    // The icon comes from the class of body row 0, which the rig sets to 2.
    const auto icon = ui_test::seen_sprites_of(rig.ui, 2532);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].x, 308.0f);
    EXPECT_EQ(icon[0].blend, 259);
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 3510).size(), 1u); // numbers page rows
    // A machine's own chip name, once it has a first glyph, replaces the catalogue's: one letter
    // is drawn in place of two.
    rig.front_end.spec_machine.chip_name = {7, -1, -1, -1, -1, -1, -1, -1, -1};
    rig.step();
    EXPECT_EQ(rig.quads_in(0xFFF0F0F0u, 161), 1u);
    EXPECT_EQ(spec_help_text(rig.ui, 0), "numbers");
    EXPECT_EQ(spec_help_text(rig.ui, 1), "weapons");
}

} // namespace
