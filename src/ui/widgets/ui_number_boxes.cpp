/*
 * Draws the menus' small number boxes from a plate or unit picture and a right-aligned number in
 * one shared font. The money box is a number with its unit at a fixed place; the count badge and
 * the day box share the padded two-digit field. Values are read from the World or the arguments on
 * each draw, and nothing is kept here.
 */
#include "ui/widgets/ui_number_boxes.h"

#include "ui/layouts/ui_numbers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

// The header boxes' pictures and their number font.
constexpr std::int32_t kNumberBoxPlate = 3751;
constexpr std::int32_t kNumberBoxUnit = 3754;
constexpr std::int32_t kNumberBoxFont = 3;
constexpr std::int32_t kBadgeNumberOffset = 57;
constexpr std::int32_t kMoneyX = 253;
constexpr std::int32_t kMoneyY = 49;
constexpr std::int32_t kMoneyDigits = 9;
constexpr std::uint32_t kMoneyColour = 0xFFF0F0F0u;
constexpr std::int32_t kDayPlateX = 51;
constexpr std::int32_t kDayX = 108;
constexpr std::int32_t kDayY = 49;
// Money is kept in tenths of the unit shown.
constexpr std::int32_t kShownMoneyScale = 10;
constexpr std::int32_t kRightSeparated = kNumberRightEdge | kNumberSeparators;
constexpr std::int32_t kPaddedField = kNumberRightEdge | kNumberZeroPad;

void number_box_picture(Ui& ui, std::int32_t image, std::int32_t x, std::int32_t y, std::int32_t blend)
{
    ui_draw_texture(ui, image, float(x), float(y), blend, 0xFFFFFFFFu, 1.0f, 0);
}

// Two zero-padded digits of n right-aligned at x.
void number_box_two_digits(Ui& ui, std::int64_t n, std::int32_t x, std::int32_t y, std::int32_t blend)
{
    // The field takes the value both as an integer and as a float, and the two must stay the same
    // number.
    ui_draw_number_field(ui, kPaddedField, n, x, y, blend, float(n), 0xFFFFFFFFu, 2, 0, 1, kNumberBoxFont);
}

} // namespace

void ui_draw_count_badge(Ui& ui, std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t blend)
{
    number_box_picture(ui, kNumberBoxPlate, x, y, blend);
    // The count is widened before 1 is added, so the largest 32-bit value cannot overflow. A count
    // of 4 shows as 05.
    number_box_two_digits(ui, std::int64_t(n) + 1, x + kBadgeNumberOffset, y, blend);
}

void ui_draw_number_suffix(Ui& ui, std::int64_t value, std::int32_t x, std::int32_t y, std::int32_t blend,
                           std::int32_t digits, std::uint32_t colour)
{
    // The scale of 10 is applied by the number field, so the value is passed as stored: 1234 is
    // shown as 12340.
    ui_draw_number_field(ui, kRightSeparated, value, x, y, blend, float(value), colour, digits, 0,
                         kShownMoneyScale, kNumberBoxFont);
    // x is the number's right edge, so the unit starts just beyond it whatever the number of
    // digits.
    number_box_picture(ui, kNumberBoxUnit, x + 1, y, blend);
}

void ui_draw_money_box(Ui& ui, const World& world, std::int32_t blend)
{
    ui_draw_number_suffix(ui, world.story.money, kMoneyX, kMoneyY, blend, kMoneyDigits, kMoneyColour);
}

void ui_draw_day_box(Ui& ui, const World& world, std::int32_t blend)
{
    number_box_picture(ui, kNumberBoxPlate, kDayPlateX, kDayY, blend);
    // The day is stored from 0. Its digits start from x 108, which is 51 + 57, the same offset
    // from the plate as in the count badge.
    number_box_two_digits(ui, std::int64_t(world.story.day) + 1, kDayX, kDayY, blend);
}
