#include "battle/hud/hud_number.h"

#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"

namespace hud {

namespace {

constexpr std::int32_t kNumberDigitEntry = 48; // font entries by character code
constexpr std::int32_t kNumberGroupEntry = 60;
constexpr std::uint32_t kNumberGlyphFlags = 4;

// The font rows; the Ui keeps the file it read on first use for the rest of the run. A
// missing table is quietly no font: this runs for every number of every frame.
const LayoutTable* number_font(Ui& ui)
{
    for (const LayoutTable& table : ui_layout(ui, kNumberFontLayout)) {
        if (table.name == kNumberFontTable)
            return &table;
    }
    return nullptr;
}

const NumberFontEntry* number_entry(const LayoutTable* font, std::int32_t entry)
{
    if (font == nullptr || entry < 0 || std::size_t(entry) >= font->font_rows.size())
        return nullptr;
    const NumberFontEntry& e = font->font_rows[std::size_t(entry)];
    return e.sprite >= 0 ? &e : nullptr;
}

void number_glyph(Ui& ui, const NumberFontEntry& e, float x, float y, std::int32_t blend,
                  std::uint32_t colour)
{
    SpriteDraw s = ui_sprite(ui, e.sprite);
    s.x = x;
    s.y = y;
    s.scale_x = 1.0f;
    s.scale_y = 1.0f;
    s.blend = blend;
    s.color = colour;
    s.alpha = 1.0f;
    s.flags = kNumberGlyphFlags;
    ui_draw_sprite(ui, s);
}

// Walks the drawn glyphs right to left; draw false only measures. Gives the total advance.
float number_walk(Ui& ui, const LayoutTable* font, std::int32_t flags, std::uint64_t d, float right, float y,
                  std::int32_t blend, std::uint32_t colour, std::int32_t digits, bool draw)
{
    const NumberFontEntry* group =
        (flags & kHudNumberGroups) != 0 ? number_entry(font, kNumberGroupEntry) : nullptr;
    float x = right;
    for (std::int32_t i = 0; i < digits; ++i) {
        const std::uint64_t digit = d % 10;
        d /= 10;
        if (i > 0 && d == 0 && digit == 0 && (flags & kHudNumberZeroFill) == 0)
            break;
        if (group != nullptr && i > 0 && i % 3 == 0) {
            x -= float(group->advance);
            if (draw)
                number_glyph(ui, *group, x, y, blend, colour);
        }
        const NumberFontEntry* e = number_entry(font, kNumberDigitEntry + std::int32_t(digit));
        if (e == nullptr)
            continue;
        x -= float(e->advance);
        if (draw)
            number_glyph(ui, *e, x, y, blend, colour);
    }
    return right - x;
}

} // namespace

void hud_draw_number(Ui& ui, std::int32_t flags, std::int32_t value, float x, float y, std::int32_t blend,
                     std::uint32_t colour, std::int32_t digits, std::int32_t multiplier)
{
    const LayoutTable* font = number_font(ui);
    // Widened before the sign goes, so the most negative value has its magnitude.
    const std::int64_t v = value;
    const std::int64_t m = multiplier;
    const std::uint64_t d = std::uint64_t(v < 0 ? -v : v) * std::uint64_t(m < 0 ? -m : m);
    float right = x;
    if ((flags & kHudNumberRightEdge) == 0)
        right += number_walk(ui, font, flags, d, x, y, blend, colour, digits, false);
    number_walk(ui, font, flags, d, right, y, blend, colour, digits, true);
}

std::int32_t hud_digit_width(Ui& ui, std::int32_t digit)
{
    const NumberFontEntry* e = number_entry(number_font(ui), kNumberDigitEntry + digit);
    return e != nullptr ? e->advance : 0;
}

void hud_draw_glyph(Ui& ui, std::int32_t n, float& x, float y, std::int32_t blend, std::uint32_t colour)
{
    const NumberFontEntry* e = number_entry(number_font(ui), kNumberDigitEntry + n);
    if (e == nullptr)
        return;
    number_glyph(ui, *e, x, y, blend, colour);
    x += float(e->advance);
}

} // namespace hud
