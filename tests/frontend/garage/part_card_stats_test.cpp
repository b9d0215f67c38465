/*
 * Checks the marks a garage part card is made of, and then the drawing of them. One hand-built
 * catalogue feeds a table of parts, and part_card_marks must return the listed marks for each
 * part, in order and equal field by field. The catalogue's numbers are picked so that floors,
 * truncation and unit changes show up in the expected values. Separate tests pin the row flags per
 * kind and look for the tune sign on the Ui's sprite list after part_card_stats_draw.
 */
#include "frontend/garage/part_card_stats.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontend/garage/inventory_fixture.h"
#include "tables/part_stats.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"

namespace {

using inventory_test::flat_curve;

constexpr std::uint32_t kCardTextColour = 0xFFF0F0F0u;
constexpr std::uint32_t kPlain = 0xFFFFFFFFu;

// Weights and capacity are stored as hundred times the number on the card, so 1234 is expected as
// 12.34. Changing a value here means changing the marks in the case table too.
PartCatalogue card_catalogue()
{
    PartCatalogue c;
    c.bodies.resize(1);
    c.bodies[0].body_class = 1; // floor 4500
    // 3000 lies under the class floor, so the card must show 4500 instead of the curve's own
    // value.
    c.bodies[0].durability = flat_curve(3000);
    c.bodies[0].weight = flat_curve(1234);
    // The fraction tells truncation from rounding: the card is expected to show 5, where rounding
    // would give 6. The leg's speed of 123.9 does the same with 123.
    c.bodies[0].sockets = flat_curve(5.7);
    c.legs.resize(1);
    c.legs[0].weight = flat_curve(800);
    c.legs[0].capacity = flat_curve(5000);
    c.legs[0].durability = flat_curve(40); // floor 100
    c.legs[0].speed = flat_curve(123.9);
    c.legs[0].jump = flat_curve(45);
    c.arm_weapons.resize(1);
    c.arm_weapons[0].weight = flat_curve(250);
    c.arm_weapons[0].resource = flat_curve(30);
    c.arm_weapons[0].shots = flat_curve(3);
    // Shown as 1.5, so a weapon's recharge counts 30 frames to the second. The camouflage times
    // below count 60, as 90 frames are also shown as 1.5.
    c.arm_weapons[0].recharge_frames = flat_curve(45);
    c.arm_weapons[0].damage = flat_curve(200);
    // The curve gives 200 damage, which is less than this minimum, so the card must show 350.
    c.arm_weapons[0].damage_min = 350;
    c.chips.resize(1);
    c.chips[0].family = 1;
    c.chips[0].weight = flat_curve(100);
    // The chip's family indexes this list: family 1 takes the second entry, 2222, as the picture.
    c.identity_sprites = {10, 2222};
    c.options.resize(2);
    c.options[0].weight = 50.0f;
    c.options[0].durability = 300;
    c.options[0].sockets = 2;
    c.options[0].laser_reduction = 25;
    c.options[1].weight = 60.0f;
    c.options[1].durability = 0;
    // An option that stores 0 sockets is still shown with 1.
    c.options[1].sockets = 0;
    c.options[1].camo_frames = 90;
    c.options[1].camo_recharge = 150;
    c.colors.resize(57);
    c.colors[4].selector = 7;
    c.stickers.resize(206);
    c.stickers[9].selector = 2;
    return c;
}

// Font -1 marks the entry as a picture. Its layer is 261, one above the 260 that the place gives
// and the numbers use.
PartCardMark picture(std::int32_t texture, std::int32_t x, std::int32_t y, std::uint32_t colour)
{
    return {texture, -1, 0.0, x, y, 0, 0, colour, 261};
}

// Texture -1 marks the entry as a number, which stays on the place's own layer, 260.
PartCardMark number(std::int32_t font, double value, std::int32_t x, std::int32_t y, std::int32_t digits,
                    std::int32_t decimals)
{
    return {-1, font, value, x, y, digits, decimals, kCardTextColour, 260};
}

// The marks are the complete expected output in order, so an extra or a missing row fails the case
// as surely as a wrong value.
struct PartCardCase {
    const char* what;
    OwnedPart part;
    bool compact;
    std::vector<PartCardMark> marks;
};

// Column at x 500 from y 100 in steps of 20, pictures at (40, 60), layer 260.
TEST(PartCardStats, EachKindShowsItsRowsInOrder)
{
    const PartCatalogue catalogue = card_catalogue();
    // Multiplied in double on purpose: a float product would be off by more than the four units in
    // the last place that EXPECT_DOUBLE_EQ allows.
    const double weight_body = double(1234.0f) * 0.01;
    // The part's braces give garage, tune, kind and catalogue row. The tune is shown without its
    // sign, and a picture 85 left of the column carries the sign instead: 3085 below zero, 3086 at
    // zero, 3084 above.
    const PartCardCase cases[] = {
        {"a body below its class floor, tune -5",
         {-1, -5, kPartBody, 0, {}},
         false,
         {picture(3085, 415, 100, 0xFF00D3FFu), number(72, 5, 500, 100, 2, 0),
          number(104, weight_body, 500, 120, 3, 3), number(104, 4500, 500, 140, 6, 0),
          number(104, 5, 500, 160, 6, 0)}},
        {"a leg at tune 0",
         {-1, 0, kPartLeg, 0, {}},
         false,
         {picture(3086, 415, 100, 0xFFFFD300u), number(72, 0, 500, 100, 2, 0),
          number(104, double(800.0f) * 0.01, 500, 120, 3, 3),
          number(104, double(5000.0f) * 0.01, 500, 140, 3, 3), number(104, 100, 500, 160, 6, 0),
          number(104, 123, 500, 180, 6, 0), number(104, 45, 500, 200, 6, 0)}},
        {"a compact leg has no capacity row",
         {-1, 0, kPartLeg, 0, {}},
         true,
         {picture(3086, 415, 100, 0xFFFFD300u), number(72, 0, 500, 100, 2, 0),
          number(104, double(800.0f) * 0.01, 500, 120, 3, 3), number(104, 100, 500, 140, 6, 0),
          number(104, 123, 500, 160, 6, 0), number(104, 45, 500, 180, 6, 0)}},
        {"an arm weapon at +7, its damage at least the row's floor",
         {-1, 7, kPartArmWeapon, 0, {}},
         false,
         {picture(3084, 415, 100, 0xFFFF0000u), number(72, 7, 500, 100, 2, 0),
          number(104, double(250.0f) * 0.01, 500, 120, 3, 3), number(104, 30, 500, 140, 6, 0),
          number(104, 3, 500, 160, 6, 0), number(104, 1.5, 500, 180, 3, 1),
          number(104, 350, 500, 200, 6, 0)}},
        {"a chip: its picture, a bare tune, no sign",
         {-1, -8, kPartChip, 0, {}},
         false,
         {picture(2222, 40, 60, kPlain), number(72, 8, 500, 100, 2, 0),
          number(104, double(100.0f) * 0.01, 500, 120, 3, 3)}},
        {"an option with a laser reduction shows no camouflage",
         {-1, 0, kPartOption, 0, {}},
         false,
         {number(104, double(50.0f) * 0.01, 500, 100, 3, 3), number(104, 300, 500, 120, 6, 0),
          number(104, 2, 500, 140, 6, 0), number(104, 25, 500, 160, 6, 0)}},
        {"a camouflage option",
         {-1, 0, kPartOption, 1, {}},
         false,
         {number(104, double(60.0f) * 0.01, 500, 100, 3, 3), number(104, 0, 500, 120, 6, 0),
          number(104, 1, 500, 140, 6, 0), number(104, 1.5, 500, 160, 3, 1),
          number(105, 2.5, 500, 180, 3, 1)}},
        {"a compact camouflage option: the time 85 left on the recharge's row",
         {-1, 0, kPartOption, 1, {}},
         true,
         {number(104, double(60.0f) * 0.01, 500, 100, 3, 3), number(104, 0, 500, 120, 6, 0),
          number(104, 1, 500, 140, 6, 0), number(104, 1.5, 415, 160, 3, 1),
          number(105, 2.5, 500, 160, 3, 1)}},
        {"a colour: its swatch", {-1, 0, kPartColor, 4, {}}, false, {picture(3306 + 7, 40, 60, kPlain)}},
        {"a sticker: its picture", {-1, 0, kPartSticker, 9, {}}, false, {picture(3361 + 2, 40, 60, kPlain)}},
        {"kind 8 draws nothing", {-1, 0, 8, 0, {}}, false, {}},
        {"a negative kind draws nothing", {-1, 0, -1, 0, {}}, false, {}},
        {"a body without a row has no floor",
         {-1, 0, kPartBody, -1, {}},
         false,
         {picture(3086, 415, 100, 0xFFFFD300u), number(72, 0, 500, 100, 2, 0), number(104, 0, 500, 120, 3, 3),
          number(104, 0, 500, 140, 6, 0), number(104, 0, 500, 160, 6, 0)}},
    };
    for (const PartCardCase& c : cases) {
        SCOPED_TRACE(c.what);
        PartCardPlace place{500, 100, 20, 40, 60, 260, c.compact};
        const std::vector<PartCardMark> marks = part_card_marks(catalogue, c.part, place);
        // The loop below indexes both lists with one i, so the counts must agree first. A mismatch
        // ends the whole test, later cases included.
        ASSERT_EQ(marks.size(), c.marks.size());
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i].texture, c.marks[i].texture) << i;
            EXPECT_EQ(marks[i].font, c.marks[i].font) << i;
            EXPECT_DOUBLE_EQ(marks[i].value, c.marks[i].value) << i;
            EXPECT_EQ(marks[i].x, c.marks[i].x) << i;
            EXPECT_EQ(marks[i].y, c.marks[i].y) << i;
            EXPECT_EQ(marks[i].digits, c.marks[i].digits) << i;
            EXPECT_EQ(marks[i].decimals, c.marks[i].decimals) << i;
            EXPECT_EQ(marks[i].colour, c.marks[i].colour) << i;
            EXPECT_EQ(marks[i].layer, c.marks[i].layer) << i;
        }
    }
}

// The set bits agree with the rows of the card: the leg's 0x3F has six bits, for tune, weight,
// capacity, durability, speed and jump. The third and fourth kinds share one set of flags.
TEST(PartCardStats, RowFlagsByKind)
{
    const std::uint32_t expected[] = {0x4B, 0x3F, 0x783, 0x783, 0x803, 0xF00A, 0x10000, 0x20000};
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_EQ(part_card_rows(kind), expected[kind]) << kind;
    // Kinds outside 0 to 7 must give no rows instead of reading past a table, which fits the cases
    // above that draw nothing.
    EXPECT_EQ(part_card_rows(8), 0u);
    EXPECT_EQ(part_card_rows(-1), 0u);
}

// Drawing puts the pictures on the sprite list where the marks say.
TEST(PartCardStats, DrawingQueuesThePictures)
{
    Ui ui;
    ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
    const PartCatalogue catalogue = card_catalogue();
    part_card_stats_draw(ui, catalogue, OwnedPart{-1, -5, kPartBody, 0, {}},
                         PartCardPlace{500, 100, 20, 40, 60, 260});
    const auto signs = ui_test::seen_sprites_of(ui, 3085);
    // Exactly one sign may be queued, and the check also guards the signs[0] reads that follow.
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0].x, 415.0f);
    EXPECT_EQ(signs[0].y, 100.0f);
    // The sprite's blend field receives the mark's layer, 260 from the place plus one for a
    // picture.
    EXPECT_EQ(signs[0].blend, 261);
    EXPECT_EQ(signs[0].color, 0xFF00D3FFu);
}

} // namespace
