#include "frontend/number_group.h"

#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"

namespace {

// Font 4's digits have stand-in images for layouts that lack them.
constexpr std::int32_t kFallbackFont = 4;
constexpr std::int32_t kFallbackLastDigit = 9;
constexpr std::int32_t kFallbackImage = 2282;
constexpr std::int32_t kFallbackAdvance = 28;

constexpr std::int32_t kUpdatesPerSecond = 60;
constexpr std::int32_t kUpdatesPerMinute = 60 * kUpdatesPerSecond;
constexpr std::int32_t kUpdatesPerHour = 60 * kUpdatesPerMinute;

// Leading zeros fill a number up to its digit count; a longer number keeps all its digits.
std::int32_t shown_digits(std::int32_t value, std::int32_t digits)
{
    std::int64_t magnitude = value < 0 ? -std::int64_t(value) : std::int64_t(value);
    std::int32_t count = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++count;
    }
    return count > digits ? count : digits;
}

} // namespace

bool number_font_glyph(Ui& ui, std::int32_t font, std::int32_t glyph, std::int32_t& texture,
                       std::int32_t& advance)
{
    const LayoutTable* table = ui_find_table(ui, kNumberFontLayout, kNumberFontTable);
    const std::uint64_t row = std::uint64_t(std::int64_t(font) * kNumberFontGlyphs + glyph);
    if (table != nullptr && row < table->font_rows.size()) {
        texture = table->font_rows[std::size_t(row)].sprite;
        advance = table->font_rows[std::size_t(row)].advance;
        return true;
    }
    if (font == kFallbackFont && glyph <= kFallbackLastDigit) {
        texture = kFallbackImage + glyph;
        advance = kFallbackAdvance;
        return true;
    }
    return false;
}

void ui_draw_number_group(Ui& ui, const std::int32_t values[3], const std::int32_t digits[3],
                          std::int32_t separator, std::int32_t x, std::int32_t y, std::int32_t layer,
                          std::uint32_t colour, std::int32_t font)
{
    std::int32_t zero_texture = 0;
    std::int32_t digit_width = 0;
    number_font_glyph(ui, font, 0, zero_texture, digit_width);
    for (int i = 0; i < 3; ++i) {
        const std::int32_t shown = shown_digits(values[i], digits[i]);
        ui_draw_number_font(ui, kNumberZeroPad, values[i], x, y, layer, colour, shown, 1, font);
        if (i == 2)
            break;
        // Past its digit count a number moves the separator on rather than running under it.
        x += shown * digit_width;
        std::int32_t texture = 0;
        std::int32_t advance = 0;
        if (!number_font_glyph(ui, font, separator, texture, advance))
            continue;
        SpriteDraw sprite = ui_sprite(ui, texture);
        sprite.x = float(x);
        sprite.y = float(y);
        sprite.blend = layer;
        sprite.color = colour;
        ui_draw_sprite(ui, sprite);
        x += advance;
    }
}

void ui_draw_date_small(Ui& ui, std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t x,
                        std::int32_t y, std::int32_t layer, std::uint32_t colour, std::int32_t font)
{
    const std::int32_t values[3] = {hour, minute, second};
    const std::int32_t digits[3] = {2, 2, 2};
    ui_draw_number_group(ui, values, digits, kNumberGlyphColon, x, y, layer, colour, font);
}

void ui_draw_date_large(Ui& ui, std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t x,
                        std::int32_t y, std::int32_t layer, std::uint32_t colour, std::int32_t font)
{
    const std::int32_t values[3] = {year, month, day};
    const std::int32_t digits[3] = {4, 2, 2};
    ui_draw_number_group(ui, values, digits, kNumberGlyphSlash, x, y, layer, colour, font);
}

void ui_draw_play_time(Ui& ui, std::int32_t updates, std::int32_t x, std::int32_t y, std::int32_t layer,
                       std::uint32_t colour, std::int32_t font)
{
    const std::int32_t hours = updates / kUpdatesPerHour;
    const std::int32_t minutes = updates / kUpdatesPerMinute - hours * 60;
    const std::int32_t seconds = updates / kUpdatesPerSecond - (updates / kUpdatesPerMinute) * 60;
    ui_draw_date_small(ui, hours, minutes, seconds, x, y, layer, colour, font);
}
