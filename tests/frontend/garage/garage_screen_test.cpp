/*
 * Drives the garage screen through its steps and checks what it stores, sounds and draws.
 * GarageRig prepares one garage and enters the screen; open() brings it to the grid, cursor_on()
 * places the cursor and step() runs single updates with a button. The GarageScreen tests follow
 * the step field: 2 is the grid, 4 a part list, 5 a part's card, 7 the strip box and 13 the end.
 * The GarageDraw tests call drawing and colour functions directly and count sprites by texture, so
 * they clear the draw list themselves or start from a new Ui.
 */
#include "frontend/garage/garage_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/garage/garage_status.h"
#include "frontend/garage/inventory_fixture.h"
#include "frontend/garage/part_inventory.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr std::uint16_t kGaragePadA = 0x100;
constexpr std::uint16_t kGaragePadB = 0x200;
constexpr std::uint16_t kGaragePadX = 0x400;
constexpr std::uint16_t kGaragePadY = 0x800;
constexpr std::uint16_t kGaragePadLeft = 0x04;
constexpr std::int32_t kGarageHere = 4;

// The garage on a recording Ui: garage 4 holds body slot 0, leg slot 1 and chip slot 2 of a
// made-up catalogue of class-7 parts; slots 3 and 4 are spare bodies, 5 an option.
struct GarageRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    // With complete false the chip belongs to no garage and the build has no chip. Both sides have
    // to change together, because the owners and the build describe the same machine.
    explicit GarageRig(std::int32_t caller, bool complete = true)
    {
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        front_end.world = world.get();
        PartCatalogue& c = *front_end.catalogue;
        c = inventory_test::synthetic_catalogue(11);
        // Each body gets two sockets and each option takes one, so no option is dropped unless a
        // test lowers a body's sockets.
        for (BodyRow& b : c.bodies) {
            b.body_class = 7;
            b.sockets = inventory_test::flat_curve(2);
        }
        for (LegRow& l : c.legs)
            l.maker = 7;
        for (ChipRow& ch : c.chips)
            ch.style = 7;
        for (OptionRow& o : c.options) {
            o.style = 7;
            o.sockets = 1;
        }
        Garages& g = world->garages;
        // Replaces the whole inventory, so it must come before the slots and the build are filled
        // in.
        g = inventory_test::fresh_garages(12, 0);
        g.owned[0] = {kGarageHere, 0, kPartBody, 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
        g.owned[1] = {kGarageHere, 0, kPartLeg, 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
        g.owned[2] = {
            std::int8_t(complete ? kGarageHere : -1), 0, kPartChip, 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
        g.owned[3] = {-1, 0, kPartBody, 1, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
        g.owned[4] = {-1, 0, kPartBody, 2, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
        g.owned[5] = {-1, 0, kPartOption, 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
        GarageBuild& b = g.builds[kGarageHere];
        // Body, leg and chip are indices into owned, not catalogue rows; -1 means none.
        b.body = 0;
        b.leg = 1;
        b.chip = complete ? 2 : -1;
        b.name = {5, 6, -1, -1, -1, -1, -1, -1, -1};
        front_end.hangar_garage = kGarageHere;
        // The screen, the caller and the hangar's garage have to be in place before garage_enter
        // runs.
        front_end.screen = GarageScreen{};
        front_end.previous_state = caller;
        garage_enter(front_end, ui);
    }
    GarageScreen& s() { return std::get<GarageScreen>(front_end.screen); }
    Garages& garages() { return world->garages; }
    // Runs one update and returns its cues except 44. The pointer's position and held state
    // survive the call, so a drag can span several steps, while click, release and pad last one
    // update. The tick advances after the update, so anything stamped during it carries the value
    // from before the call.
    std::vector<int> step(std::uint16_t pressed = 0)
    {
        ui.cues.clear();
        ui.draw_list.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        garage_update(front_end, ui);
        ui.pads[0] = SeatPad{};
        ui.pointer.clicked = false;
        ui.pointer.released = false;
        ++ui.tick;
        std::vector<int> cues;
        for (const UiCue& cue : ui.cues) {
            if (cue.cue != 44) // the grid's slide-in
                cues.push_back(cue.cue);
        }
        return cues;
    }
    // The first update does the set-up and leaves step at 1; the loop then waits for the slide-in
    // to finish.
    void open()
    {
        step();
        while (s().step == 1)
            step();
        step(); // the grid's first update refreshes the status and the items
    }
    // Moves the cursor without any input or cue; the new cell takes effect in the next update.
    void cursor_on(std::int32_t column, std::int32_t row)
    {
        s().grid_col = column;
        s().grid_row = row;
    }
    // Lets the fade-out run until step 13 and returns the exit. The limit of 100 updates makes a
    // screen that never ends fail the test rather than hang it.
    std::int32_t finish()
    {
        for (int i = 0; i < 100 && s().step != 13; ++i)
            step();
        return front_end.exit_index;
    }
    // Counts the sprites with this texture in the current draw list, which after step() means
    // those of the last update.
    std::size_t sprites_of(std::int32_t texture) const
    {
        return ui_test::seen_sprites_of(ui, texture).size();
    }
};

TEST(GarageScreen, EntryCursorByCaller)
{
    // Caller, column and item. The cursor starts in row 0, so the items are those of the top row:
    // column 5 holds 10 and column 4 holds 8.
    const std::tuple<std::int32_t, std::int32_t, std::int32_t> cases[] = {
        {36, 5, 10}, {22, 4, 8}, {14, 0, 0}};
    for (const auto& [caller, column, item] : cases) {
        GarageRig rig(caller);
        rig.step();
        EXPECT_EQ(rig.s().step, 1);
        EXPECT_EQ(rig.s().grid_col, column);
        EXPECT_EQ(rig.s().grid_row, 0);
        EXPECT_EQ(rig.s().editor.kind, item);
        EXPECT_EQ(rig.s().editor.garage, kGarageHere);
        EXPECT_EQ(rig.s().strip_choice, 1);
        EXPECT_EQ(rig.s().slide_top.x[0], -488);
        EXPECT_EQ(rig.s().slide_bottom.x[5], -108);
    }
}

TEST(GarageScreen, GridItemsFollowTheMap)
{
    // Indexed by row and then column, the reverse of garage_grid_item's arguments.
    const std::int32_t expected[2][6] = {{0, 2, 3, 5, 8, 10}, {1, 4, 6, 7, 9, 11}};
    for (std::int32_t r = 0; r < 2; ++r) {
        for (std::int32_t c = 0; c < 6; ++c)
            EXPECT_EQ(garage_grid_item(c, r), expected[r][c]) << c << "," << r;
    }
}

TEST(GarageScreen, MachineStatusDisablesItems)
{
    struct Case {
        const char* what;
        bool complete;
        bool strip_all;
        std::int32_t body_class;
        std::vector<std::int32_t> disabled;
    };
    // A missing part disables items 8 and 10, an empty machine 9 as well, since there is nothing
    // to strip. Body class 5 disables only item 6.
    const Case cases[] = {
        {"complete", true, false, 7, {}},
        {"incomplete", false, false, 7, {8, 10}},
        {"empty", true, true, 7, {8, 9, 10}},
        {"class 5", true, false, 5, {6}},
    };
    for (const Case& c : cases) {
        GarageRig rig(14, c.complete);
        rig.front_end.catalogue->bodies[0].body_class = c.body_class;
        // Clears the build and also releases its three parts, so that no owner still points at a
        // machine that is now empty.
        if (c.strip_all) {
            rig.garages().builds[kGarageHere] = empty_garage_build();
            for (int i = 0; i < 3; ++i)
                rig.garages().owned[std::size_t(i)].garage = -1;
        }
        rig.garages().selected = kGarageHere;
        rig.open();
        std::vector<std::int32_t> disabled;
        for (std::int32_t i = 0; i < kGarageGridItems; ++i) {
            if (rig.s().enabled[std::size_t(i)] == 0)
                disabled.push_back(i);
        }
        EXPECT_EQ(disabled, c.disabled) << c.what;
        // Texture 1034 is drawn once for each disabled item.
        EXPECT_EQ(rig.sprites_of(1034), c.disabled.size()) << c.what;
        // Holds for the second case alone, since the empty one is built complete and then
        // stripped. The name given by the rig is gone from the editor, and after one more update
        // the garage is no longer the selected one.
        if (!c.complete) {
            EXPECT_EQ(rig.s().editor.build.name[0], -1);
            rig.step();
            EXPECT_EQ(rig.garages().selected, -1) << "an incomplete selected machine is unselected";
        }
        for (const std::int32_t item : c.disabled) {
            // Searches the twelve cells for the one that shows the item, as the map has no inverse
            // here.
            for (std::int32_t col = 0; col < 6; ++col) {
                for (std::int32_t row = 0; row < 2; ++row) {
                    if (garage_grid_item(col, row) == item)
                        rig.cursor_on(col, row);
                }
            }
            // A disabled item answers with cue 8 and the screen stays on the grid.
            EXPECT_EQ(rig.step(kGaragePadA), (std::vector<int>{8})) << c.what << " item " << item;
            EXPECT_EQ(rig.s().step, 2);
        }
    }
}

TEST(GarageScreen, BackJumpsToLeave)
{
    GarageRig rig(14);
    rig.open();
    EXPECT_EQ(rig.step(kGaragePadB), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().grid_col, 5);
    EXPECT_EQ(rig.s().grid_row, 1);
    EXPECT_EQ(rig.s().editor.kind, 11);
    // Already on the leave cell, a second press neither sounds nor leaves.
    EXPECT_TRUE(rig.step(kGaragePadB).empty());
    EXPECT_EQ(rig.s().step, 2);
}

TEST(GarageScreen, EveryExitWritesTheBuild)
{
    // Column, row and exit index. The three cells hold items 8, 10 and 11.
    const std::tuple<std::int32_t, std::int32_t, std::int32_t> cases[] = {{4, 0, 2}, {5, 0, 1}, {5, 1, 0}};
    for (const auto& [column, row, exit] : cases) {
        GarageRig rig(14);
        rig.open();
        // Written to the editor's copy only, so finding 7 in the stored build at the end proves
        // that leaving wrote it back.
        rig.s().editor.build.sticker = 7; // an edit not yet written back
        rig.cursor_on(column, row);
        EXPECT_EQ(rig.step(kGaragePadA), (std::vector<int>{5}));
        rig.step();
        EXPECT_EQ(rig.s().step, 12);
        EXPECT_EQ(rig.finish(), exit);
        EXPECT_EQ(rig.garages().builds[kGarageHere].sticker, 7);
        // Exit 1 also fills spec_machine: the name begins with 5 as the rig set it, and the chip
        // name is empty.
        if (exit == 1) {
            EXPECT_EQ(rig.front_end.spec_machine.name[0], 5);
            EXPECT_EQ(rig.front_end.spec_machine.chip_name[0], -1);
        }
        rig.ui.clear_colour = 0;
        garage_leave(rig.front_end, rig.ui);
        EXPECT_EQ(rig.ui.clear_colour, 0xFF000000u);
    }
}

TEST(GarageScreen, StripAnswers)
{
    struct Case {
        std::vector<std::uint16_t> presses; // after the strip box opened
        std::vector<int> last_cues;
        bool stripped;
    };
    // The box opens on choice 1, which declines. Left moves to the choice that strips, so
    // accepting there sounds 41. In the last case back returns the cursor to declining without
    // closing the box, and the accept after it strips nothing.
    const Case cases[] = {
        {{kGaragePadLeft, kGaragePadA}, {41}, true},
        {{kGaragePadA}, {5}, false},
        {{kGaragePadLeft, kGaragePadB, kGaragePadA}, {5}, false},
    };
    for (const Case& c : cases) {
        GarageRig rig(14);
        rig.garages().selected = kGarageHere;
        rig.open();
        rig.cursor_on(4, 1);
        rig.step(kGaragePadA);
        EXPECT_EQ(rig.s().step, 7);
        EXPECT_EQ(rig.s().strip_choice, 1);
        std::vector<int> cues;
        // Overwritten by each press, so only the cues of the last one are compared.
        for (const std::uint16_t press : c.presses)
            cues = rig.step(press);
        EXPECT_EQ(cues, c.last_cues);
        EXPECT_EQ(rig.s().step, 8);
        rig.step();
        EXPECT_EQ(rig.s().step, 2);
        // The answer passes through step 8 back to the grid; this further update comes before the
        // stored garage is read.
        rig.step();
        EXPECT_EQ(rig.garages().builds[kGarageHere].body == -1, c.stripped);
        EXPECT_EQ(rig.garages().owned[0].garage == -1, c.stripped);
        EXPECT_EQ(rig.garages().selected == -1, c.stripped);
    }
}

TEST(GarageScreen, SortByNameTwiceThenPriceThenName)
{
    GarageRig rig(14);
    rig.open();
    rig.cursor_on(0, 0);
    rig.step(kGaragePadA);
    EXPECT_EQ(rig.s().step, 4);
    const PartList& list = rig.s().editor.lists[kPartBody];
    // Pressing the button of the active key flips the direction, as in the first two and the
    // fourth press. Both changes of key in this sequence end on direction 1, even when the one
    // before was 0.
    const std::tuple<std::uint16_t, std::int32_t, std::uint8_t> presses[] = {{kGaragePadX, 0, 0},
                                                                             {kGaragePadX, 0, 1},
                                                                             {kGaragePadY, 1, 1},
                                                                             {kGaragePadY, 1, 0},
                                                                             {kGaragePadX, 0, 1}};
    for (const auto& [press, key, direction] : presses) {
        EXPECT_EQ(rig.step(press), (std::vector<int>{5}));
        EXPECT_EQ(list.sort_key, key);
        EXPECT_EQ(list.sort_direction, direction);
    }
}

// Drags from a list row of a spare body, released at different places (y -1: the same row).
TEST(GarageScreen, DragReleaseRules)
{
    struct Case {
        const char* what;
        float x, y;
        bool pad_ok;
        std::int32_t step_after;
        bool equipped;
    };
    // Release point, pad accept, the step that follows and whether the body is mounted. Letting go
    // on the same row just opens the card. Letting go elsewhere returns to the list unless accept
    // is pressed in the same update, which opens the card without mounting.
    const Case cases[] = {
        {"same row", 100.0f, -1.0f, false, 5, false},
        {"over the machine", 400.0f, 200.0f, false, 5, true},
        {"on the body cell", 80.0f, 215.0f, false, 5, true},
        {"elsewhere", 200.0f, 440.0f, false, 4, false},
        {"pad OK elsewhere", 200.0f, 440.0f, true, 5, false},
        {"pad OK over the machine", 400.0f, 440.0f, true, 5, true},
    };
    for (const Case& c : cases) {
        GarageRig rig(14);
        rig.open();
        rig.cursor_on(0, 0);
        rig.step(kGaragePadA);
        for (int i = 0; i < 20; ++i)
            rig.step(); // the grid slides in and the list opens
        // A spare body on row 0 or 2: row 1 lies over the body's grid cell.
        const auto& entries = rig.s().editor.lists[kPartBody].entries;
        // One of the three bodies is mounted. If it is entry 0, entry 2 must be a spare.
        const std::int32_t row = entries[0].garage < 0 ? 0 : 2;
        const std::int32_t spare = entries[std::size_t(row)].slot;
        ASSERT_LT(entries[std::size_t(row)].garage, 0);
        // Rows are 38 apart: row 0 is pressed at y 179 and row 2 at 255.
        const float row_y = 179.0f + 38.0f * float(row);
        rig.ui.pointer.present = true;
        rig.ui.pointer.x = 100.0f;
        rig.ui.pointer.y = row_y;
        // Click and hold together begin the drag. step() clears the click but leaves held set, so
        // the drag is still alive for the release below.
        rig.ui.pointer.clicked = true;
        rig.ui.pointer.held = true;
        rig.step();
        EXPECT_TRUE(rig.s().drag_active) << c.what;
        EXPECT_EQ(rig.s().drag_row, row);
        rig.ui.pointer.x = c.x;
        rig.ui.pointer.y = c.y < 0.0f ? row_y : c.y;
        rig.ui.pointer.held = false;
        rig.ui.pointer.released = true;
        // Read before step(), which advances the tick after its update.
        const std::int32_t tick = rig.ui.tick;
        rig.step(c.pad_ok ? kGaragePadA : 0);
        EXPECT_FALSE(rig.s().drag_active);
        EXPECT_EQ(rig.s().step, c.step_after) << c.what;
        EXPECT_EQ(rig.garages().builds[kGarageHere].body == spare, c.equipped) << c.what;
        if (c.step_after == 5) {
            // Mounting by drag dates the card 8 ticks back. The card's text waits for 8 ticks, so
            // here it is due at once, while a card opened without mounting starts its wait from
            // now.
            EXPECT_EQ(rig.s().card_tick, c.equipped ? tick - 8 : tick) << c.what;
        }
    }
}

TEST(GarageScreen, ABodyWithTooFewSocketsDropsTheOptions)
{
    GarageRig rig(14);
    // Catalogue row 1 is the body in slot 3, so mounting that slot leaves no room for the option.
    rig.front_end.catalogue->bodies[1].sockets = inventory_test::flat_curve(0);
    // The option is mounted on both sides, owner and build, before the screen reads them.
    rig.garages().owned[5].garage = kGarageHere;
    rig.garages().builds[kGarageHere].option[0] = 5;
    rig.open();
    rig.cursor_on(0, 0);
    rig.step(kGaragePadA);
    std::int32_t row = -1;
    const auto& entries = rig.s().editor.lists[kPartBody].entries;
    // The list's order is up to the sort, so the row is looked up by slot.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].slot == 3)
            row = std::int32_t(i);
    }
    ASSERT_GE(row, 0);
    rig.s().editor.row = row;
    // The first accept opens the card and the second mounts the body, which leads to step 6
    // because an option came off.
    rig.step(kGaragePadA);
    EXPECT_EQ(rig.s().step, 5);
    rig.step(kGaragePadA);
    EXPECT_EQ(rig.s().step, 6);
    EXPECT_EQ(rig.garages().owned[5].garage, -1);
    EXPECT_EQ(rig.garages().builds[kGarageHere].body, 3);
}

TEST(GarageDraw, RowColoursByKindAndFit)
{
    BuildEditor editor;
    editor.garage = 2;
    editor.build.color = 4;
    editor.build.sticker = 9;
    struct Case {
        std::int32_t kind;
        std::int32_t part;
        std::int32_t garage;
        bool fits;
        std::uint32_t colour;
    };
    // Yellow marks the part in use, light grey one that can be chosen, dark grey one that doesn't
    // fit. Colours and stickers are in use when part equals the build's value, here 4 and 9; the
    // other kinds compare the garage with 2. For a chip being in use wins over not fitting, for a
    // body not fitting wins.
    const Case cases[] = {
        {kPartColor, 4, -1, false, 0xFFFFD300u},   {kPartColor, 5, -1, true, 0xFFF0F0F0u},
        {kPartSticker, 9, -1, false, 0xFFFFD300u}, {kPartChip, 0, 2, false, 0xFFFFD300u},
        {kPartChip, 0, -1, true, 0xFFF0F0F0u},     {kPartOption, 0, -1, false, 0xFF7F7F7Fu},
        {kPartBody, 0, 2, false, 0xFF7F7F7Fu},     {kPartBody, 0, 2, true, 0xFFFFD300u},
        {kPartLeg, 0, 3, true, 0xFFF0F0F0u},
    };
    for (const Case& c : cases) {
        editor.kind = c.kind;
        PartListEntry entry;
        entry.part = c.part;
        entry.garage = c.garage;
        EXPECT_EQ(garage_row_colour(editor, entry, c.fits), c.colour) << c.kind << " " << c.part;
    }
}

TEST(GarageDraw, CatalogueSizesBoundTheDrawnEntries)
{
    const std::int32_t sizes[] = {16, 43, 76, 69, 96, 107, 57, 206};
    for (std::int32_t kind = 0; kind < 8; ++kind) {
        PartListEntry entry;
        // Tries both ends of each range. For kind 0 with size 16, part 15 is drawn while -1 and 16
        // are not.
        for (const std::int32_t part : {-1, 0, sizes[kind] - 1, sizes[kind]}) {
            entry.part = part;
            EXPECT_EQ(garage_entry_drawn(kind, entry), part >= 0 && part < sizes[kind])
                << kind << " " << part;
        }
    }
}

TEST(GarageDraw, ComparisonArrows)
{
    struct Case {
        float value, old_value;
        std::int32_t arrow; // -1 none
        std::int32_t negative_mark;
    };
    // A lower value draws 3602, a higher one 3603 and an equal one nothing. The -1 is lower than 2
    // as well, but a negative value gets mark 3704 in place of an arrow.
    const Case cases[] = {
        {1.0f, 2.0f, 3602, 0}, {3.0f, 2.0f, 3603, 0}, {2.0f, 2.0f, -1, 0}, {-1.0f, 2.0f, -1, 1}};
    for (const Case& c : cases) {
        Ui ui;
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        garage_compare_number_draw(ui, false, false, c.value, c.old_value, 310, 200);
        const std::size_t down = ui_test::seen_sprites_of(ui, 3602).size();
        const std::size_t up = ui_test::seen_sprites_of(ui, 3603).size();
        const std::size_t negative = ui_test::seen_sprites_of(ui, 3704).size();
        EXPECT_EQ(down, c.arrow == 3602 ? 1u : 0u);
        EXPECT_EQ(up, c.arrow == 3603 ? 1u : 0u);
        EXPECT_EQ(negative, std::size_t(c.negative_mark));
    }
}

// The frame's status marks by status bits; none while the machine is empty.
TEST(GarageDraw, StatusMarks)
{
    struct Case {
        std::int32_t status;
        std::vector<std::pair<std::int32_t, float>> marks; // texture and x
    };
    // A single mark stands at x 432; bits 0x40 and 0x80 together move theirs to 371 and 487. 0xD2
    // contains all three mark bits plus 0x02, the empty machine, which suppresses them.
    const Case cases[] = {
        {0x10, {{1041, 432.0f}}},
        {0xC0, {{1042, 371.0f}, {1043, 487.0f}}},
        {0x40, {{1042, 432.0f}}},
        {0x80, {{1043, 432.0f}}},
        {0xD2, {}},
        {0x04, {}},
    };
    for (const Case& c : cases) {
        GarageRig rig(14);
        rig.open();
        rig.ui.draw_list.clear();
        // Planted after open(), because the grid's updates refresh the status. Drawing directly,
        // without another update, keeps this value.
        rig.s().editor.status = c.status;
        garage_screen_draw(rig.front_end, rig.ui, rig.s(), 0);
        std::vector<std::pair<std::int32_t, float>> seen;
        // Collected texture by texture, so the expected marks are listed in that order whatever
        // order they were drawn in.
        for (const std::int32_t texture : {1041, 1042, 1043}) {
            for (const ui_test::SeenSprite& sprite : ui_test::seen_sprites_of(rig.ui, texture))
                seen.emplace_back(texture, sprite.x);
        }
        EXPECT_EQ(seen, c.marks) << c.status;
    }
}

TEST(GarageDraw, SwatchAndStickerPlaces)
{
    struct Case {
        std::int32_t machine_class;
        std::uint8_t sticker;
        std::size_t swatches;
        std::size_t stickers;
    };
    // The swatch is missing for classes 3, 5 and 6 and present for 2 and 7. Stickers are drawn up
    // to 204; 205 and 206 leave the empty frame.
    const Case cases[] = {{7, 3, 1, 1}, {5, 3, 0, 1}, {3, 204, 0, 1}, {6, 205, 0, 0}, {2, 206, 1, 0}};
    for (const Case& c : cases) {
        GarageRig rig(14);
        rig.open();
        rig.ui.draw_list.clear();
        rig.s().editor.machine_class = c.machine_class;
        rig.s().editor.build.sticker = c.sticker;
        garage_screen_draw(rig.front_end, rig.ui, rig.s(), 0);
        EXPECT_EQ(rig.sprites_of(3306), c.swatches) << c.machine_class;
        EXPECT_EQ(rig.sprites_of(3361), c.stickers) << int(c.sticker);
        // The empty frame stands where the sticker is not drawn.
        std::size_t frames_at_sticker = 0;
        // Texture 981 may frame other things too, so only the one at the sticker's x of 518 is
        // counted.
        for (const ui_test::SeenSprite& sprite : ui_test::seen_sprites_of(rig.ui, 981))
            frames_at_sticker += sprite.x == 518.0f;
        EXPECT_EQ(frames_at_sticker, c.stickers == 0 ? 1u : 0u);
    }
}

// Body lists of 3, 6 and 7 entries: the arrows, and an entry outside the catalogue skipped
// with the next one drawn in its place.
TEST(GarageDraw, ListRowsAndArrows)
{
    struct Case {
        int extra_bodies;
        bool skip_first;
        std::int32_t top;
        std::size_t up, down, frames;
    };
    // Six rows fit. With seven entries, top 0 leaves one below and shows the down arrow, while top
    // 1 reaches the end and shows the up arrow.
    const Case cases[] = {
        {0, false, 0, 0, 0, 3}, {0, true, 0, 0, 0, 2},  {3, false, 0, 0, 0, 6},
        {4, false, 0, 0, 1, 6}, {4, false, 1, 1, 0, 6},
    };
    for (const Case& c : cases) {
        GarageRig rig(14);
        // The rig already owns three bodies, so 3 and 4 extra ones make lists of six and seven.
        // They must be owned before open() for the list to contain them.
        for (int i = 0; i < c.extra_bodies; ++i)
            rig.garages().owned[std::size_t(20 + i)] = {
                -1, 0, kPartBody, 3, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
        rig.open();
        rig.cursor_on(0, 0);
        rig.step(kGaragePadA);
        for (int i = 0; i < 20; ++i)
            rig.step();
        auto& entries = rig.s().editor.lists[kPartBody].entries;
        if (c.skip_first)
            entries[0].part = 16;
        rig.s().editor.top = c.top;
        rig.ui.draw_list.clear();
        garage_list_draw(rig.front_end, rig.ui, rig.s());
        EXPECT_EQ(rig.sprites_of(971), c.up);
        EXPECT_EQ(rig.sprites_of(970), c.down);
        const std::vector<ui_test::SeenSprite> frames = ui_test::seen_sprites_of(rig.ui, 983);
        ASSERT_EQ(frames.size(), c.frames);
        // Frames start at y 156 with no gap, which shows that a skipped entry takes up no row.
        for (std::size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(frames[i].y, 156.0f + 38.0f * float(i));
    }
}

// Seven made-up mark rows: the active key's three rows white, its arrow turned for
// direction 0; the last row as the table has it.
TEST(GarageDraw, SortMarks)
{
    struct Case {
        std::int32_t key;
        std::uint8_t direction;
        std::vector<std::int32_t> sprites;
        std::vector<std::uint32_t> colours;
    };
    constexpr std::uint32_t w = 0xFFFFFFFFu, d = 0xFF808080u, t = 0xFF123456u;
    // Rows 0 to 2 belong to key 0, rows 3 to 5 to key 1. The third row of each group is the arrow,
    // whose table sprite gives way to 3170 for the active key in direction 0 and to 3171
    // otherwise.
    const Case cases[] = {
        {0, 1, {500, 501, 3171, 503, 504, 3171, 506}, {w, w, w, d, d, d, t}},
        {0, 0, {500, 501, 3170, 503, 504, 3171, 506}, {w, w, w, d, d, d, t}},
        {1, 0, {500, 501, 3171, 503, 504, 3170, 506}, {d, d, d, w, w, w, t}},
    };
    for (const Case& c : cases) {
        Ui ui;
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        LayoutTable marks;
        marks.name = "garage_page_sort_marks_sprites";
        // The rows carry colour t, so a white or grey result must come from the drawing and an
        // unchanged t from the table.
        for (int i = 0; i < 7; ++i)
            marks.sprites.push_back(LayoutSprite{500 + i, float(10 * i), 0.0f, 260, t, 1.0f, 0});
        ui.layouts["garage"] = {marks};
        PartList list;
        list.sort_key = c.key;
        list.sort_direction = c.direction;
        garage_sort_marks_draw(ui, list);
        ASSERT_EQ(ui.draw_list.size(), 7u);
        std::vector<std::uint32_t> colours;
        for (const SpriteQuad& q : ui.draw_list)
            colours.push_back(ui_test::seen_sprite(q).color);
        EXPECT_EQ(colours, c.colours) << c.key << " " << int(c.direction);
        for (const std::int32_t sprite : {3170, 3171}) {
            // Checks how often each arrow sprite appears, not in which row; the colours above are
            // compared in drawing order.
            const auto wanted = std::count(c.sprites.begin(), c.sprites.end(), sprite);
            EXPECT_EQ(ui_test::seen_sprites_of(ui, sprite).size(), std::size_t(wanted)) << sprite;
        }
    }
}

// The card's frame, name and figures wait 8 ticks after it opened.
TEST(GarageDraw, CardTextAfterEightTicks)
{
    GarageRig rig(14);
    rig.open();
    rig.cursor_on(0, 0);
    rig.step(kGaragePadA);
    rig.step(kGaragePadA);
    ASSERT_EQ(rig.s().step, 5);
    // Ticks are counted from here, as step() has already moved ui.tick on since the card opened.
    const std::int32_t opened = rig.s().card_tick;
    // 7 and 8 lie on the two sides of the limit: textures 975 and 976 are absent at 7 and drawn
    // once each at 8.
    for (const std::int32_t after : {0, 7, 8}) {
        rig.ui.tick = opened + after;
        rig.ui.draw_list.clear();
        garage_part_card_draw(rig.front_end, rig.ui, rig.s());
        EXPECT_EQ(rig.sprites_of(975), after >= 8 ? 1u : 0u) << after;
        EXPECT_EQ(rig.sprites_of(976), after >= 8 ? 1u : 0u) << after;
    }
}

} // namespace
