/*
 * Draws parts of the shop screen into a recording Ui and checks the sprites that come out:
 * texture, place, colour, blend layer and flags. ShopRig supplies the world, catalogue and a
 * layout whose texture numbers are mostly distinct, so seen_sprites_of can pick out one element by
 * its number. The tests set the screen state directly, call a draw function and read ui.draw_list.
 * That list accumulates, so it has to be emptied between opening a mode and a draw whose sprites
 * are counted.
 */
#include <gtest/gtest.h>

#include "frontend/shops/wild_machines_rig.h"
#include "frontend/shops/wild_machines_screen.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/text/ui_ticker_box.h"

namespace {

using shop_test::ShopRig;
using ui_test::seen_sprites_of;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kDim = 0xFF333333u;
constexpr std::uint32_t kLit = 0xFFFF9400u;

// The part list of a mode with n owned bodies, its pop-ins over.
void owned_bodies(ShopRig& rig, std::int32_t mode, std::int32_t n)
{
    // The parts go in before the mode is entered, so they are already owned when its lists are set
    // up.
    for (std::int32_t i = 0; i < n; ++i) {
        OwnedPart p = empty_owned_part();
        p.kind = 0;
        p.part = 0;
        rig.garages().owned[std::size_t(i)] = p;
    }
    rig.enter_mode(mode);
    if (mode == kShopBuyParts) {
        // The rig's stock has only two bodies, so the buy list is replaced after entering the mode
        // to reach n entries.
        rig.s().buy_list.entries.assign(std::size_t(n), PartListEntry{});
        for (PartListEntry& e : rig.s().buy_list.entries)
            e.part = 0;
    }
    rig.s().kind = 0;
    rig.s().tab = 0;
    // Drops anything drawn while the mode was opened, which would otherwise be counted with the
    // sprites under test.
    rig.ui.draw_list.clear();
    rig.ui.tick += 100;
}

struct PictureCase {
    float counter;
    bool advancing;
    std::int32_t texture;
};

TEST(WildMachinesDraw, TabPicturesTurnEvery112Units)
{
    // The picture is counter / 112, wrapping after three: 224 gives the third and 336 = 3 * 112
    // the first again. When advancing, the counter moves before the picture is chosen, so 111.75
    // already shows the second.
    const PictureCase cases[] = {
        {0.0f, false, 3200},   {111.75f, true, 3201}, {224.0f, false, 3202},
        {335.75f, true, 3200}, {336.0f, false, 3200},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.counter);
        ShopRig rig;
        rig.s().tab_picture_counter = c.counter;
        wild_machines_part_tabs_draw(rig.ui, rig.s(), false, c.advancing);
        const std::vector<ui_test::SeenSprite> picture = seen_sprites_of(rig.ui, c.texture);
        ASSERT_EQ(picture.size(), 1u);
        EXPECT_EQ(picture[0].x, 438.0f);
        EXPECT_EQ(picture[0].y, 206.0f);
        EXPECT_EQ(picture[0].blend, 3);
    }
}

// Four rows are visible. The up arrow needs first > 0 and the down arrow first + 4 < entries: with
// 6 entries, first 1 shows both arrows (5 < 6) and first 2 only the up arrow.
struct ArrowCase {
    std::int32_t entries;
    std::int32_t first;
    bool up;
    bool down;
};

TEST(WildMachinesDraw, ScrollArrowsOnlyPastFourEntries)
{
    const ArrowCase cases[] = {
        {4, 0, false, false}, {5, 0, false, true}, {5, 1, true, false},
        {6, 1, true, true},   {6, 2, true, false},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries from " << c.first);
        ShopRig rig;
        // Selling lists the player's own parts, so the number of owned bodies is the number of
        // entries.
        owned_bodies(rig, kShopSellParts, c.entries);
        rig.s().list_first = c.first;
        wild_machines_part_card_draw(rig.front_end, rig.ui, rig.s(), true, true, true);
        const std::vector<ui_test::SeenSprite> up = seen_sprites_of(rig.ui, 2833);
        const std::vector<ui_test::SeenSprite> down = seen_sprites_of(rig.ui, 2832);
        EXPECT_EQ(up.size(), c.up ? 1u : 0u);
        EXPECT_EQ(down.size(), c.down ? 1u : 0u);
        if (c.down) {
            EXPECT_EQ(down[0].x, 184.0f);
            EXPECT_EQ(down[0].y, 371.0f);
        }
    }
}

// The two trades use the same card with different textures and offsets; first_y is the top of list
// row 0.
struct MachineCardCase {
    std::int32_t mode;
    std::int32_t cursor_texture;
    float cursor_x;
    float first_y;
    std::int32_t frame_texture;
    float plate_x;
};

TEST(WildMachinesDraw, TheBuyAndSellCardPlaces)
{
    const MachineCardCase cases[] = {
        {kShopBuyParts, 2861, 73.0f, 221.0f, 2860, 263.0f},
        {kShopSellParts, 2906, 43.0f, 220.0f, 2905, 281.0f},
    };
    for (const MachineCardCase& c : cases) {
        SCOPED_TRACE(c.mode);
        ShopRig rig;
        owned_bodies(rig, c.mode, 3);
        rig.s().list_row = 2;
        wild_machines_screen_draw(rig.front_end, rig.ui, rig.s(), kShopPartList);
        const std::vector<ui_test::SeenSprite> bar = seen_sprites_of(rig.ui, c.cursor_texture);
        ASSERT_EQ(bar.size(), 1u);
        EXPECT_EQ(bar[0].x, c.cursor_x);
        // Rows are 38 apart, so row 2 lies 76 below the first: 297 when buying, 296 when selling.
        EXPECT_EQ(bar[0].y, c.first_y + 76.0f);
        EXPECT_NE(bar[0].flags & kSpritePulseHigh, 0u);
        EXPECT_EQ(seen_sprites_of(rig.ui, c.frame_texture).size(), 1u);
        // The plate's icon sits 19 right of and 2 below the plate's corner.
        const std::vector<ui_test::SeenSprite> plate = seen_sprites_of(rig.ui, 3133);
        ASSERT_EQ(plate.size(), 1u);
        EXPECT_EQ(plate[0].x, c.plate_x + 19.0f);
        EXPECT_EQ(plate[0].y, 383.0f);
        const std::vector<SpriteRect> rows = [&] {
            const std::array<SpriteRect, 4> r = wild_machines_list_rects(rig.ui, c.mode == kShopSellParts);
            return std::vector<SpriteRect>(r.begin(), r.end());
        }();
        // The list rectangles must line up with the drawn rows: row 3 starts at the cursor's x and
        // 3 * 38 = 114 below the first row.
        EXPECT_EQ(rows[3].x0, c.cursor_x);
        EXPECT_EQ(rows[3].y0, c.first_y + 114.0f);
    }
}

struct BoxCase {
    std::int32_t box;
    bool card;
    bool cursor;
};

TEST(WildMachinesDraw, NoCardUnderNothingToSellNorCursorUnderSold)
{
    const BoxCase cases[] = {{24, false, false}, {25, true, false}, {23, true, true}};
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.box);
        ShopRig rig;
        // Two bodies are owned in all three cases, so a hidden card or cursor is due to the box
        // number and not to an empty list.
        owned_bodies(rig, kShopSellParts, 2);
        wild_machines_show_box(rig.s(), c.box, 0);
        wild_machines_screen_draw(rig.front_end, rig.ui, rig.s(), kShopBoxPhase);
        EXPECT_EQ(seen_sprites_of(rig.ui, 2854).size(), c.card ? 1u : 0u);
        EXPECT_EQ(seen_sprites_of(rig.ui, 2906).size(), c.cursor ? 1u : 0u);
    }
}

TEST(WildMachinesDraw, GarageMarksByOwnedAndEmpty)
{
    ShopRig rig;
    rig.garages().unlocked = 0x0B; // garages 0, 1 and 3
    OwnedPart body = empty_owned_part();
    body.kind = 0;
    body.part = 0;
    body.garage = 1;
    rig.garages().owned[0] = body;
    // The link runs both ways: the part names garage 1, and the garage's build names slot 0 of
    // owned, where that part lies.
    rig.garages().builds[1].body = 0;
    rig.s().garage_cursor = rig.s().garage_prev = 1;
    // With prev equal to cursor and the slide at 8 the wheel is at rest, the state in which the
    // cursor's own mark is drawn.
    rig.s().garage_slide = 8;
    wild_machines_garage_list_draw(rig.front_end, rig.ui, rig.s());
    // Garages -1..3 around garage 1: 0 and 3 are owned and empty, 1 holds a machine, 2 is
    // not owned.
    const std::pair<std::int32_t, std::uint32_t> marks[] = {{0, kWhite}, {2, kDim}, {3, kWhite}};
    for (const auto& [g, colour] : marks) {
        const std::vector<ui_test::SeenSprite> seen = seen_sprites_of(rig.ui, 3100 + g);
        ASSERT_EQ(seen.size(), 1u) << g;
        EXPECT_EQ(seen[0].color, colour) << g;
        EXPECT_EQ(seen[0].blend, 260);
    }
    // Garage 1 twice: dim on the wheel, then the still cursor's mark.
    const std::vector<ui_test::SeenSprite> cursor = seen_sprites_of(rig.ui, 3101);
    ASSERT_EQ(cursor.size(), 2u);
    EXPECT_EQ(cursor[0].color, kDim);
    // This is the lit colour scaled by the dim one: 0xFF becomes 0x33, and 0x94 becomes 148 * 51 /
    // 255 = 29.6, rounded to 0x1E.
    EXPECT_EQ(cursor[1].color, 0xFF331E00u);
    EXPECT_EQ(cursor[1].x, 283.0f);
    EXPECT_EQ(cursor[1].blend, 261);
}

struct TurnCase {
    std::int32_t from;
    std::int32_t to;
    float lit_x;
    float shift;
};

TEST(WildMachinesDraw, AForwardTurnLightsTheRightArrowAndSlidesLeft)
{
    // The wheel is a ring of ten, so 9 to 0 is a step forward and 0 to 9 a step back. Comparing
    // the two numbers alone would get both directions wrong.
    const TurnCase cases[] = {{9, 0, 422.0f, -22.5f}, {0, 9, 201.0f, 22.5f}, {3, 4, 422.0f, -22.5f}};
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        ShopRig rig;
        rig.s().garage_prev = c.from;
        rig.s().garage_cursor = c.to;
        rig.s().garage_slide = 3;
        wild_machines_garage_list_draw(rig.front_end, rig.ui, rig.s());
        std::vector<ui_test::SeenSprite> lit;
        // Both arrows share texture 2975, so the colour tells them apart; exactly one may be lit
        // during a turn.
        for (const ui_test::SeenSprite& a : seen_sprites_of(rig.ui, 2975))
            if (a.color == kLit)
                lit.push_back(a);
        ASSERT_EQ(lit.size(), 1u);
        EXPECT_EQ(lit[0].x, c.lit_x);
        EXPECT_EQ(lit[0].blend, 261);
        const std::vector<ui_test::SeenSprite> centre = seen_sprites_of(rig.ui, 3100 + c.from);
        // At slide 3 the garage being left has one mark, not two, because the cursor's own mark is
        // missing during a turn. Going forward it stands at 283 - 22.5 = 260.5.
        ASSERT_EQ(centre.size(), 1u);
        EXPECT_EQ(centre[0].x, 283.0f + c.shift);
    }
}

TEST(WildMachinesDraw, AMachineWithoutALegHasNoRowPicture)
{
    ShopRig rig;
    rig.front_end.catalogue->machine_builds[1].leg = -1;
    rig.enter_mode(kShopUsed);
    EXPECT_EQ(wild_machines_used_row_texture(rig.ui, rig.s(), 0), 3000);
    // A machine without a leg keeps its place in the list and only lacks a picture, so row 2 is
    // still the leave row.
    EXPECT_EQ(wild_machines_used_row_texture(rig.ui, rig.s(), 1), -1);
    EXPECT_EQ(wild_machines_used_row_texture(rig.ui, rig.s(), 2), 2977);
}

} // namespace

namespace {

// Each button has two textures and the choice swaps both at once. Selling changes the yes button
// only; the no button is the same in both trades.
struct ButtonCase {
    bool selling;
    std::int32_t choice;
    std::int32_t yes;
    std::int32_t no;
};

TEST(WildMachinesDraw, ChipButtonsLightTheChoice)
{
    const ButtonCase cases[] = {
        {false, 0, 2908, 2909}, {false, 1, 2907, 2910}, {true, 0, 2925, 2909}, {true, 1, 2924, 2910}};
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selling << " " << c.choice);
        ShopRig rig;
        rig.s().choice = c.choice;
        wild_machines_chip_buttons_draw(rig.ui, rig.s(), c.selling);
        const std::vector<ui_test::SeenSprite> yes = seen_sprites_of(rig.ui, c.yes);
        const std::vector<ui_test::SeenSprite> no = seen_sprites_of(rig.ui, c.no);
        ASSERT_EQ(yes.size(), 1u);
        ASSERT_EQ(no.size(), 1u);
        EXPECT_EQ(yes[0].x, 358.0f);
        EXPECT_EQ(no[0].x, 468.0f);
        EXPECT_EQ(yes[0].y, 323.0f);
        EXPECT_EQ(no[0].blend, 261);
    }
}

TEST(WildMachinesDraw, TheUsedRowsSlideToTheirPlacesAndTheCursorRowIsLit)
{
    ShopRig rig;
    rig.enter_mode(kShopUsed);
    rig.s().used_cursor = 2; // the leave row
    // The rows move as part of drawing, so repeated draws bring them to rest. The list is cleared
    // each time to keep only the final positions.
    for (int i = 0; i < 80; ++i) {
        rig.ui.draw_list.clear();
        wild_machines_used_screen_draw(rig.front_end, rig.ui, rig.s(), true);
    }
    const std::vector<ui_test::SeenSprite> leave = seen_sprites_of(rig.ui, 2977);
    const std::vector<ui_test::SeenSprite> lit = seen_sprites_of(rig.ui, 2976);
    ASSERT_EQ(leave.size(), 1u);
    ASSERT_EQ(lit.size(), 1u);
    // The rows fill the last of the seven places: the two machines take 4 and 5 and the leave row
    // takes 6, at (100 + 60, 50 + 240).
    EXPECT_EQ(leave[0].x, 160.0f);
    EXPECT_EQ(leave[0].y, 290.0f);
    EXPECT_EQ(lit[0].blend, 258);
    EXPECT_NE(lit[0].flags & kSpritePulseHigh, 0u);
    // Both machines stand on leg 0: their rows at places 4 and 5, unlit.
    const std::vector<ui_test::SeenSprite> rows = seen_sprites_of(rig.ui, 3000);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].x, 140.0f);
    EXPECT_EQ(rows[1].x, 150.0f);
    EXPECT_EQ(rows[1].y, 250.0f);
    // A lit picture is numbered one below the plain one, as 2976 is for 2977, so 2999 would mean a
    // machine row was lit as well.
    EXPECT_TRUE(seen_sprites_of(rig.ui, 2999).empty());
}

// The machine's name sits on the card with its price and class mark (layer 258), under the
// message boxes that open over the list (263 and up).
TEST(WildMachinesDraw, TheUsedMachinesNameIsDrawnOnItsCard)
{
    ShopRig rig;
    rig.enter_mode(kShopUsed);
    rig.s().used_cursor = 0;
    rig.s().counter = 10;
    rig.ui.draw_list.clear();
    wild_machines_used_screen_draw(rig.front_end, rig.ui, rig.s(), true);
    std::vector<ui_test::SeenSprite> glyphs;
    for (const SpriteQuad& quad : rig.ui.draw_list) {
        const ui_test::SeenSprite seen = ui_test::seen_sprite(quad);
        // Other text may use the same font, so the name is singled out by its line at y 222 and
        // its left edge at x 129.
        if (seen.key == kGlyphFontKey && seen.y == 222.0f && seen.x >= 129.0f)
            glyphs.push_back(seen);
    }
    // The -1 that ends the machine's name produces no sprite.
    ASSERT_EQ(glyphs.size(), 3u); // the codes 31, 32 and 33
    for (const ui_test::SeenSprite& glyph : glyphs)
        EXPECT_EQ(glyph.blend, 258);
}

TEST(WildMachinesDraw, TheHelpLineShowsInThePartTradesAndTheUsedMachines)
{
    // The two chip trades are left out of this check.
    for (const std::int32_t mode : {kShopBuyParts, kShopUsed, kShopSellParts}) {
        SCOPED_TRACE(mode);
        ShopRig rig;
        rig.enter_mode(mode);
        ui_help_line(rig.ui, rig.s().help, "HELP");
        rig.ui.draw_list.clear();
        wild_machines_screen_draw(rig.front_end, rig.ui, rig.s(),
                                  mode == kShopUsed ? kShopUsedList : kShopTabs);
        // The help line box draws text runs; compare with the same draw without a help text.
        const std::size_t with_help = rig.ui.draw_list.size();
        ui_help_line(rig.ui, rig.s().help, "");
        rig.ui.draw_list.clear();
        wild_machines_screen_draw(rig.front_end, rig.ui, rig.s(),
                                  mode == kShopUsed ? kShopUsedList : kShopTabs);
        EXPECT_GT(with_help, rig.ui.draw_list.size());
    }
}

} // namespace
