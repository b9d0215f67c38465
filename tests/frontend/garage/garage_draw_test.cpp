// The garage's drawn quads, pinned whole: every field of every quad of an update, folded into
// one digest per screen state, so that a change to how the drawing finds its tables, numbers,
// names and glyphs can't move a single quad unnoticed. The digests were taken from the drawing
// before its lookups were cached; the per-sprite tests beside it say what the quads mean.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/garage/garage_screen.h"
#include "frontend/garage/inventory_fixture.h"
#include "frontend/garage/part_inventory.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/texture_keys.h"
#include "ui/support/seen_sprite.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

// The button the rig presses to pick a grid cell and then to open the card from the list.
constexpr std::uint16_t kGdtPadA = 0x100;
// Index of the garage under test: the parts in slots 0 to 2 sit there, and so does the build.
constexpr std::int32_t kGdtHere = 3;

LayoutTable gdt_numbers(const char* name, std::vector<double> values)
{
    LayoutTable t;
    t.name = name;
    t.layout = "int";
    // The count is read before the values are moved out; afterwards values no longer has a size to
    // rely on.
    t.count = std::int32_t(values.size());
    t.values = std::move(values);
    return t;
}

// Evenly spaced values, each different, so that reading the wrong entry of a table can show: (200,
// 3, 12) gives 200, 203 and so on up to 233.
std::vector<double> gdt_run(double first, double step, int n)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(first + step * i);
    return v;
}

LayoutFile gdt_garage_layout()
{
    LayoutFile file;
    file.push_back(gdt_numbers("garage_category_places", gdt_run(1100, 1, 16)));
    file.push_back(gdt_numbers("part_card_rows_y", gdt_run(200, 3, 12)));
    file.push_back(gdt_numbers("garage_plates", gdt_run(1200, 1, 10)));
    file.push_back(gdt_numbers("assemble_points", gdt_run(40, 7, 26)));
    LayoutTable sprites;
    sprites.name = "garage_sprites";
    sprites.layout = "SpriteSlot";
    for (const std::int32_t texture : {1300, 1301, -1, 1302}) {
        LayoutSprite row;
        row.sprite = texture;
        // Gives each row its own place: 1300 lands at 10, 1301 at 11 and 1302 at 12, while the row
        // with -1 gets -1291.
        row.x = float(texture - 1290);
        row.y = 420.0f;
        row.blend = 257;
        row.color = 0xFFFFFFFFu;
        row.z = 1.0f;
        sprites.sprites.push_back(row);
    }
    sprites.count = std::int32_t(sprites.sprites.size());
    file.push_back(sprites);
    LayoutTable help;
    help.name = "assemble_lines";
    help.layout = "string";
    // Each line ends in its own number, so a help line taken from the wrong index draws different
    // glyphs.
    for (int i = 0; i < 18; ++i)
        help.strings.push_back("PICK A PART " + std::to_string(i));
    help.count = std::int32_t(help.strings.size());
    file.push_back(help);
    return file;
}

LayoutFile gdt_font_layout()
{
    LayoutTable fonts;
    fonts.name = kNumberFontTable;
    fonts.layout = "NumberFontEntry";
    // The fonts lie one after another, each kNumberFontGlyphs rows long. The first number starts
    // again at 3900 for each font, while i % 5 runs on across them and varies the second from 7 to
    // 11.
    for (int i = 0; i < 106 * kNumberFontGlyphs; ++i)
        fonts.font_rows.push_back(NumberFontEntry{3900 + i % kNumberFontGlyphs, 7 + i % 5});
    fonts.count = std::int32_t(fonts.font_rows.size());
    return {fonts};
}

// Folds every field of every quad, bit for bit.
std::uint64_t gdt_digest(const std::vector<SpriteQuad>& quads)
{
    // FNV-1a over the four bytes of each value, low byte first. Each step depends on those before
    // it, so two quads that swap places change the result; an empty list gives the starting value.
    std::uint64_t h = 14695981039346656037ull;
    const auto fold = [&h](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    // Takes the bits and not the number, so 0.0 and -0.0 fold differently.
    const auto f = [&fold](float v) { fold(std::bit_cast<std::uint32_t>(v)); };
    for (const SpriteQuad& q : quads) {
        // The order of the fields is part of the pinned digests: moving, adding or dropping one
        // changes them even when the drawing stays the same.
        fold(std::uint32_t(q.key));
        f(q.src_x0), f(q.src_y0), f(q.src_x1), f(q.src_y1), f(q.sheet_w), f(q.sheet_h);
        f(q.x), f(q.y), f(q.w), f(q.h);
        fold(q.color);
        f(q.alpha);
        fold(std::uint32_t(q.blend)), fold(std::uint32_t(q.sequence));
        f(q.centre_x), f(q.centre_y), f(q.angle);
        fold(q.flags), fold(std::uint32_t(q.view)), fold(q.anchor_mode);
        f(q.softness), f(q.line_period), f(q.line_value), f(q.edge_left), f(q.edge_right);
    }
    return h;
}

// A garage with a part of every kind to pick, a named chip and a font with glyphs of
// several widths, so the card, its numbers, the names and the help line all draw.
struct GarageDrawRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    // Fills in the data first, enters the screen after that, and then runs updates past its step
    // 1, so a test starts with a garage that reacts to the pad.
    GarageDrawRig()
    {
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        ui.layouts["garage"] = gdt_garage_layout();
        ui.layouts["font"] = gdt_font_layout();
        ui.font.advance.resize(200);
        ui.font.left.resize(200);
        for (std::size_t g = 0; g < 200; ++g) {
            // Glyphs 0, 11, 22 and so on get no advance, the others 6 to 17: glyph 12 gets 6 and
            // glyph 23 gets 17.
            ui.font.advance[g] = std::uint8_t(g % 11 == 0 ? 0 : 6 + g % 12);
            ui.font.left[g] = std::uint8_t(g % 4);
        }
        // Printable ASCII maps to glyphs 0 to 94, so 'A' (0x41) is glyph 33.
        for (std::uint32_t c = 0x20; c < 0x7F; ++c)
            ui.font.glyphs[c] = std::int32_t(c - 0x20);
        front_end.world = world.get();
        PartCatalogue& c = *front_end.catalogue;
        c = inventory_test::synthetic_catalogue(5);
        // The first glyph tells the rows of a kind apart, 33 for row 0 and 34 for row 1. As 33 is
        // a multiple of 11, row 0's name starts with a glyph of zero advance.
        const auto name = [](PartRowHead& h, int n) { h.name_glyphs = {std::int16_t(33 + n), 40, 41, 42}; };
        for (std::size_t i = 0; i < c.bodies.size(); ++i) {
            c.bodies[i].body_class = 7;
            c.bodies[i].sockets = inventory_test::flat_curve(3);
            name(c.bodies[i], int(i));
        }
        for (std::size_t i = 0; i < c.chips.size(); ++i) {
            c.chips[i].style = 7;
            name(c.chips[i], int(i));
        }
        for (std::size_t i = 0; i < c.options.size(); ++i) {
            c.options[i].style = 7;
            c.options[i].sockets = 1;
            name(c.options[i], int(i));
        }
        for (LegRow& l : c.legs)
            l.maker = 7;
        Garages& g = world->garages;
        // Replaces the garages as a whole, so it has to come before the slots and the build are
        // filled in.
        g = inventory_test::fresh_garages(9, 0);
        // Fills one slot of the owned list with tune 5 and an empty name. The three parts of the
        // build get kGdtHere as their garage, the rest -1.
        const auto own = [&g](int slot, std::int8_t garage, std::int16_t kind, std::int16_t part) {
            g.owned[std::size_t(slot)] = {garage, 5, kind, part, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
        };
        own(0, kGdtHere, kPartBody, 0);
        own(1, kGdtHere, kPartLeg, 1);
        own(2, kGdtHere, kPartChip, 2);
        // own() left the name at -1. These glyphs give the chip a name of its own, whose second
        // glyph the kept-card test changes.
        g.owned[2].name = {33, 34, 35, -1, -1, -1, -1, -1, -1};
        own(3, -1, kPartBody, 1);
        own(4, -1, kPartBody, 3);
        own(5, -1, kPartOption, 0);
        own(6, -1, kPartOption, 4);
        own(7, -1, kPartChip, 1);
        // The build names its parts by their slot in owned and not by catalogue row; here slots 0
        // to 2 happen to hold rows 0 to 2.
        GarageBuild& b = g.builds[kGdtHere];
        b.body = 0;
        b.leg = 1;
        b.chip = 2;
        b.name = {5, 6, 7, -1, -1, -1, -1, -1, -1};
        front_end.hangar_garage = kGdtHere;
        // s() throws unless the variant holds a GarageScreen, so one is put in before the loop
        // below reads it.
        front_end.screen = GarageScreen{};
        front_end.previous_state = 14;
        garage_enter(front_end, ui);
        step();
        while (s().step == 1)
            step();
        step();
    }
    GarageScreen& s() { return std::get<GarageScreen>(front_end.screen); }
    // The card of this update alone, drawn for screen.
    std::vector<SpriteQuad> card(GarageScreen& screen)
    {
        // The draw list is shared by all drawing, so it is emptied first and returned as a copy
        // that later drawing can't change.
        ui.draw_list.clear();
        garage_part_card_draw(front_end, ui, screen);
        return ui.draw_list;
    }
    // The card as a screen that kept nothing draws it.
    std::vector<SpriteQuad> fresh_card()
    {
        // Works on a copy, so the live screen still has its kept card and can be compared after
        // this call.
        GarageScreen fresh = s();
        fresh.card_kept = GarageCardKept{};
        return card(fresh);
    }
    // The screen's drawing of this update alone, for screen, with the sounds it asked for.
    std::pair<std::vector<SpriteQuad>, std::vector<UiCue>> screen_drawn(GarageScreen& screen,
                                                                        std::int32_t mode)
    {
        ui.draw_list.clear();
        ui.cues.clear();
        garage_screen_draw(front_end, ui, screen, mode);
        return {ui.draw_list, ui.cues};
    }
    // Has to start on the grid. The first press opens the list of the cell's kind and the second
    // the card of the entry under the cursor, which leaves the screen at step 5.
    void open_card(std::int32_t column, std::int32_t row)
    {
        s().grid_col = column;
        s().grid_row = row;
        step(kGdtPadA);
        for (int i = 0; i < 12; ++i) // the list's pop-in
            step();
        step(kGdtPadA);
        for (int i = 0; i < 12; ++i) // the card's pop-in
            step();
    }
    void step(std::uint16_t pressed = 0)
    {
        // Cleared before the update and not after it, so the quads and cues of this update are
        // still there when step returns.
        ui.cues.clear();
        ui.draw_list.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        garage_update(front_end, ui);
        // A press lasts for one update; left in place, it would count again in the next one and
        // the pop-in loops would keep pressing the button.
        ui.pads[0] = SeatPad{};
        // Goes up by one per update, since the pop-ins, slides and pulses are timed against
        // ui.tick.
        ++ui.tick;
    }
};

TEST(GarageDrawQuads, EveryQuadOfTheCardAndListUpdates)
{
    struct Case {
        std::int32_t column, row; // the grid cell picked
        std::int32_t kind;
        std::uint64_t list_digest, card_digest;
        std::size_t card_quads;
    };
    // Each cell opens another kind of part. The digests and quad counts belong to the rig's data,
    // so a change to the rig can change them as well.
    const Case cases[] = {
        {0, 0, kPartBody, 0x18901b4e9989a0d8ull, 0x4f8fea297caab8daull, 129},
        {1, 1, kPartChip, 0xfcdd75b3ccdbaa1full, 0xa3d796d09f6ef828ull, 125},
        {3, 0, kPartOption, 0x6c60ed4593223b39ull, 0xdc3407ff88307e5aull, 135},
    };
    for (const Case& c : cases) {
        // A new rig per case, so nothing kept from the card of an earlier kind gets into a digest.
        GarageDrawRig rig;
        rig.s().grid_col = c.column;
        rig.s().grid_row = c.row;
        rig.step(kGdtPadA);
        ASSERT_EQ(rig.s().editor.kind, c.kind);
        for (int i = 0; i < 12; ++i) // the list's pop-in
            rig.step();
        // Step 4 is the open list and step 5 the open card; asserting them stops the test before
        // it digests the wrong screen.
        ASSERT_EQ(rig.s().step, 4) << c.kind;
        // Has to be taken before the next step, which empties the draw list.
        const std::uint64_t list = gdt_digest(rig.ui.draw_list);
        rig.step(kGdtPadA);
        ASSERT_EQ(rig.s().step, 5) << c.kind;
        for (int i = 0; i < 12; ++i) // the card's pop-in
            rig.step();
        EXPECT_FALSE(ui_test::seen_sprites_of(rig.ui, 3900).empty()) << c.kind;
        const std::uint64_t card = gdt_digest(rig.ui.draw_list);
        // The count and the glyph check say more than a digest on failure: they tell a missing
        // piece of the card from a quad that moved.
        EXPECT_EQ(rig.ui.draw_list.size(), c.card_quads) << c.kind;
        EXPECT_GT(std::count_if(rig.ui.draw_list.begin(), rig.ui.draw_list.end(),
                                [](const SpriteQuad& q) { return q.key == kGlyphFontKey; }),
                  20)
            << c.kind;
        EXPECT_EQ(list, c.list_digest) << c.kind;
        EXPECT_EQ(card, c.card_digest) << c.kind;
    }
}

// The first quad where two drawings part, -1 when they are the same (the same length too).
std::ptrdiff_t gdt_first_difference(const std::vector<SpriteQuad>& a, const std::vector<SpriteQuad>& b)
{
    // With both ends given, mismatch stops where the shorter list ends. If b holds a's 3 quads and
    // two more, only at_a is at its end and the answer is 3; -1 needs both to end together.
    const auto [at_a, at_b] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return at_a == a.end() && at_b == b.end() ? -1 : at_a - a.begin();
}

// Puts the cursor on the entry of an owned slot in the list of the card's kind.
void gdt_select_slot(GarageDrawRig& r, std::int32_t slot)
{
    BuildEditor& e = r.s().editor;
    const std::vector<PartListEntry>& entries = e.lists[std::size_t(e.kind)].entries;
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [slot](const PartListEntry& entry) { return entry.slot == slot; });
    // A failed ASSERT returns from this helper alone; the calling test runs on with the cursor
    // where it was.
    ASSERT_NE(found, entries.end()) << slot;
    // With top at 0, row is the index in entries itself, because the entry shown is the one at top
    // + row.
    e.top = 0;
    e.row = std::int32_t(found - entries.begin());
}

PartListEntry& gdt_shown_entry(GarageDrawRig& r)
{
    BuildEditor& e = r.s().editor;
    // The reference lets a case change the entry in place; it holds only until entries is built
    // again.
    return e.lists[std::size_t(e.kind)].entries[std::size_t(e.top + e.row)];
}

// The pulsing highlights of the garage (the grid cursor, the list and card cursors, the
// card's garage mark and the weapon side) use the sprite pulse flag, between 0.3 and full.
TEST(GarageDrawQuads, TheHighlightsPulseWithThePulseFlag)
{
    // Both flags are in the mask, so a sprite with the plain pulse, or with the two together,
    // fails the comparison with kSpritePulseHigh.
    const std::uint32_t pulses = kSpritePulse | kSpritePulseHigh;
    // Passes over quads of the texture that don't pulse and gives 0 when none does.
    const auto pulse_of = [&](const std::vector<SpriteQuad>& quads, std::int32_t texture) {
        for (const SpriteQuad& q : quads) {
            if (q.key == kSpriteKeyBase + texture && (q.flags & pulses) != 0)
                return q.flags & pulses;
        }
        return 0u;
    };
    GarageDrawRig rig;
    const std::vector<SpriteQuad> grid = rig.screen_drawn(rig.s(), 1).first;
    std::uint32_t cursor = 0;
    for (const SpriteQuad& q : grid) {
        // The cursor is found by its blend and colour and not by a texture; if several quads
        // match, the last one counts.
        if (q.blend == 258 && q.color == 0xFFFFD300u)
            cursor = q.flags & pulses;
    }
    EXPECT_EQ(cursor, kSpritePulseHigh) << "the grid cursor";
    rig.open_card(0, 0);
    ASSERT_EQ(rig.s().step, 5);
    EXPECT_EQ(pulse_of(rig.card(rig.s()), 976), kSpritePulseHigh) << "the card's cursor";
    gdt_select_slot(rig, 0); // the body on this garage: its mark pulses in gold
    EXPECT_EQ(pulse_of(rig.fresh_card(), 974), kSpritePulseHigh) << "the card's garage mark";
    rig.ui.draw_list.clear();
    garage_list_draw(rig.front_end, rig.ui, rig.s());
    EXPECT_EQ(pulse_of(rig.ui.draw_list, 976), kSpritePulseHigh) << "the list's cursor";
    // Sets by hand what the weapon side's drawing is given here: the kind, the side and a start 8
    // ticks back.
    rig.s().editor.kind = kPartArmWeapon;
    rig.s().editor.side = 0;
    rig.s().side_tick = rig.ui.tick - 8;
    rig.ui.draw_list.clear();
    garage_weapon_side_draw(rig.ui, rig.s());
    EXPECT_EQ(pulse_of(rig.ui.draw_list, 1000), kSpritePulseHigh) << "the weapon side";
}

// The open card comes back from what the screen kept only while everything it is drawn from
// stays: each change below must show in the card a fresh drawing gives, and the kept card
// must be that card.
TEST(GarageDrawQuads, TheKeptCardFollowsEachOfItsInputs)
{
    using Change = void (*)(GarageDrawRig&);
    struct Case {
        const char* what;
        std::int32_t column, row; // the grid cell of the card's kind
        Change setup;             // before the card is kept
        Change change;
    };
    // Each row changes one input. Where the rig as it stands would not show the change, a setup
    // first brings the card to a state that does.
    const Case cases[] = {
        {"the pulse's clock", 0, 0, nullptr, [](GarageDrawRig& r) { r.ui.tick += 3; }},
        {"the pulse's start", 0, 0, nullptr, [](GarageDrawRig& r) { r.ui.pulse_base += 7; }},
        {"the cadence", 0, 0, nullptr, [](GarageDrawRig& r) { r.ui.cadence = 30; }},
        {"the pop-in", 0, 0, nullptr, [](GarageDrawRig& r) { r.s().card_tick = r.ui.tick - 4; }},
        {"the row", 0, 0, [](GarageDrawRig& r) { gdt_select_slot(r, 0); },
         [](GarageDrawRig& r) { r.s().editor.row = r.s().editor.row == 0 ? 1 : 0; }},
        {"the list's top", 0, 0, [](GarageDrawRig& r) { gdt_select_slot(r, 0); },
         [](GarageDrawRig& r) {
             // The entry shown has to be another one: from index 0 only top moves, to 1, and from
             // any other index both go to 0, the first entry.
             BuildEditor& e = r.s().editor;
             e.top = e.row == 0 ? 1 : 0;
             e.row = 0;
         }},
        {"the kind", 0, 0, nullptr,
         [](GarageDrawRig& r) {
             // Top and row go back to 0 so that the index fits the chip list, however far down the
             // body list the cursor was.
             r.s().editor.kind = kPartChip;
             r.s().editor.top = 0;
             r.s().editor.row = 0;
         }},
        {"the entry's garage", 0, 0, [](GarageDrawRig& r) { gdt_select_slot(r, 0); },
         [](GarageDrawRig& r) { gdt_shown_entry(r).garage = -1; }},
        {"the entry's class", 0, 0, [](GarageDrawRig& r) { gdt_select_slot(r, 0); },
         [](GarageDrawRig& r) { gdt_shown_entry(r).machine_class = 3; }},
        {"the machine's class", 0, 0,
         [](GarageDrawRig& r) {
             gdt_select_slot(r, 0);
             gdt_shown_entry(r).machine_class = 3;
         },
         [](GarageDrawRig& r) { r.s().editor.machine_class = 2; }},
        {"the garage", 0, 0, [](GarageDrawRig& r) { gdt_select_slot(r, 0); },
         [](GarageDrawRig& r) { r.s().editor.garage = 4; }},
        {"the build", 0, 0, nullptr, [](GarageDrawRig& r) { r.s().editor.build.leg = -1; }},
        {"a built part's tune", 0, 0,
         [](GarageDrawRig& r) {
             // A tune shows only where the curve isn't flat, so the leg's capacity is set to 1000
             // and then given 500 at at_max. Slot 1 is the built leg, whose tune later goes from 5
             // to -60.
             TuneCurve& capacity =
                 r.front_end.catalogue->legs[std::size_t(r.world->garages.owned[1].part)].capacity;
             capacity = inventory_test::flat_curve(1000);
             capacity.at_max = 500;
         },
         [](GarageDrawRig& r) { r.world->garages.owned[1].tune = -60; }},
        {"the shown part's tune", 0, 0, [](GarageDrawRig& r) { gdt_select_slot(r, 3); },
         [](GarageDrawRig& r) { r.world->garages.owned[3].tune = 90; }},
        {"the chip's name", 1, 1, nullptr, [](GarageDrawRig& r) { r.world->garages.owned[2].name[1] = 60; }},
        {"the weapon side", 0, 0,
         [](GarageDrawRig& r) {
             // The rig hands out no arm weapon, so the setup adds one in slot 8 and a list entry
             // to match, with the same part 2 and tune 7. entry.row points into the catalogue,
             // whose rows must stay in place.
             r.world->garages.owned[8] = {-1, 7, kPartArmWeapon, 2, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
             BuildEditor& e = r.s().editor;
             e.kind = kPartArmWeapon;
             e.top = 0;
             e.row = 0;
             PartListEntry entry;
             entry.slot = 8;
             entry.part = 2;
             entry.tune = 7;
             entry.row = &r.front_end.catalogue->arm_weapons[2];
             e.lists[kPartArmWeapon].entries = {entry};
         },
         [](GarageDrawRig& r) { r.s().editor.side = 1; }},
        {"the overlay", 0, 0, nullptr, [](GarageDrawRig& r) { r.ui.overlay = true; }},
        {"the view", 0, 0, nullptr, [](GarageDrawRig& r) { r.ui.view = 1; }},
    };
    for (const Case& c : cases) {
        GarageDrawRig rig;
        rig.open_card(c.column, c.row);
        ASSERT_EQ(rig.s().step, 5) << c.what;
        if (c.setup != nullptr) {
            c.setup(rig);
            // A setup may change the catalogue in place, which the card takes as fixed.
            rig.s().card_kept = GarageCardKept{};
        }
        // The first drawing fills what is kept and the second can come from it, so before is the
        // kept card; the next two checks confirm that it is valid and equal to a fresh one.
        rig.card(rig.s());
        const std::vector<SpriteQuad> before = rig.card(rig.s());
        ASSERT_TRUE(rig.s().card_kept.drawn.valid) << c.what;
        EXPECT_EQ(gdt_first_difference(before, rig.fresh_card()), -1) << c.what;
        c.change(rig);
        const std::vector<SpriteQuad> after = rig.card(rig.s());
        const std::vector<SpriteQuad> fresh = rig.fresh_card();
        // Guards the case itself: if the change altered nothing in a fresh card, the check after
        // this one would pass even with a stale card.
        EXPECT_NE(gdt_first_difference(fresh, before), -1) << c.what << " does not show";
        EXPECT_EQ(gdt_first_difference(after, fresh), -1) << c.what;
    }
}

// The screen's boxes and grid come back from what it kept only while everything they are
// drawn from stays, as the card does; the slide rows keep nothing while they glide.
TEST(GarageDrawQuads, TheKeptScreenPartsFollowEachOfTheirInputs)
{
    using Change = void (*)(GarageDrawRig&);
    struct Case {
        const char* what;
        Change setup; // before the parts are kept
        Change change;
        // The drawings before the change use 2, so a case that sets another mode here tests the
        // mode itself and needs no other change.
        std::int32_t mode = 2; // of the drawing after the change
    };
    const Case cases[] = {
        {"the day", nullptr, [](GarageDrawRig& r) { r.world->story.day += 1; }},
        {"the money", nullptr, [](GarageDrawRig& r) { r.world->story.money += 500; }},
        {"the garage's plate", nullptr, [](GarageDrawRig& r) { r.s().editor.garage = 4; }},
        {"the option sockets", nullptr, [](GarageDrawRig& r) { r.s().editor.build.option[0] = 5; }},
        {"the body sockets",
         [](GarageDrawRig& r) {
             // Slot 3 holds another body than the built one. With 8 sockets against the 3 of the
             // rig's other bodies, putting it in the build changes the socket count.
             r.front_end.catalogue->bodies[std::size_t(r.world->garages.owned[3].part)].sockets =
                 inventory_test::flat_curve(8);
         },
         [](GarageDrawRig& r) { r.s().editor.build.body = 3; }},
        {"the selected machine's banner", nullptr,
         [](GarageDrawRig& r) { r.world->garages.selected = kGdtHere; }},
        {"a slide row's place", nullptr, [](GarageDrawRig& r) { r.s().slide_bottom.x[2] += 5; }},
        {"a slide row's start", nullptr, [](GarageDrawRig& r) { r.s().slide_top.start = r.ui.tick - 1; }},
        {"a gliding row", nullptr,
         [](GarageDrawRig& r) {
             // A start only 4 ticks back has the row still gliding when it is drawn, so the
             // drawing can't come from the row at rest.
             r.s().slide_top.start = r.ui.tick - 4;
             r.s().slide_top.x[0] = 20;
         }},
        {"the cursor's column", nullptr, [](GarageDrawRig& r) { r.s().grid_col = 3; }},
        {"the cursor's row", nullptr, [](GarageDrawRig& r) { r.s().grid_row = 1; }},
        {"the mode", nullptr, [](GarageDrawRig&) {}, 1},
        {"a disabled item", nullptr, [](GarageDrawRig& r) { r.s().enabled[4] = 0; }},
        {"the machine's name", nullptr, [](GarageDrawRig& r) { r.s().editor.build.name[1] = 20; }},
        {"the sticker", nullptr, [](GarageDrawRig& r) { r.s().editor.build.sticker = 3; }},
        {"the colour", [](GarageDrawRig& r) { r.front_end.catalogue->colors[2].selector = 9; },
         [](GarageDrawRig& r) { r.s().editor.build.color = 2; }},
        {"the machine's class", nullptr, [](GarageDrawRig& r) { r.s().editor.machine_class = 4; }},
        {"the chip's part",
         [](GarageDrawRig& r) {
             // Gives the chip in slot 2 a family and the catalogue its identity sprites, so there
             // is something to change once the slot no longer holds a chip.
             PartCatalogue& c = *r.front_end.catalogue;
             c.identity_sprites = {3300, 3301};
             c.chips[std::size_t(r.world->garages.owned[2].part)].family = 1;
         },
         [](GarageDrawRig& r) { r.world->garages.owned[2].kind = kPartBody; }},
        {"the overlay", nullptr, [](GarageDrawRig& r) { r.ui.overlay = true; }},
        {"the view", nullptr, [](GarageDrawRig& r) { r.ui.view = 1; }},
    };
    for (const Case& c : cases) {
        GarageDrawRig rig;
        for (int i = 0; i < 30; ++i) // the slide rows come to rest
            rig.step();
        if (c.setup != nullptr) {
            c.setup(rig);
            // A setup may change the catalogue in place, which the screen takes as fixed.
            rig.s().screen_kept = GarageScreenKept{};
        }
        // Drawn twice in the same mode, so that the second drawing can come from the boxes and
        // grid the first one kept.
        rig.screen_drawn(rig.s(), 2);
        const auto before = rig.screen_drawn(rig.s(), 2);
        ASSERT_TRUE(rig.s().screen_kept.boxes_drawn.valid && rig.s().screen_kept.grid_drawn.valid) << c.what;
        // The copy has its own kept parts, so a fresh drawing can't fill or replace those of the
        // live screen.
        GarageScreen fresh_screen = rig.s();
        fresh_screen.screen_kept = GarageScreenKept{};
        EXPECT_EQ(gdt_first_difference(before.first, rig.screen_drawn(fresh_screen, 2).first), -1) << c.what;
        c.change(rig);
        // Copied again, because the first copy was taken before the change and would draw the old
        // values.
        fresh_screen = rig.s();
        fresh_screen.screen_kept = GarageScreenKept{};
        const auto after = rig.screen_drawn(rig.s(), c.mode);
        const auto fresh = rig.screen_drawn(fresh_screen, c.mode);
        // A change may show in the sounds alone, so a cue that differs counts as much as a quad.
        EXPECT_TRUE(gdt_first_difference(fresh.first, before.first) != -1 || fresh.second != before.second)
            << c.what << " does not show";
        EXPECT_EQ(gdt_first_difference(after.first, fresh.first), -1) << c.what;
        // Parts that come back from what was kept must still ask for the sounds that a fresh
        // drawing asks for.
        EXPECT_EQ(after.second, fresh.second) << c.what;
    }
}

} // namespace
