/*
 * Turns text into the game font's glyph codes, measures them and draws them as sprites cut from
 * the font sheet. ui_draw_text walks the codes once with a pen: drawn glyphs move it right, line
 * breaks send it back to the start column, and colour codes change the tint of what follows.
 * glyph_advance gives the step for both drawing and measuring.
 */
#include "ui/text/ui_text.h"

#include <cmath>

#include "story/font_atlas.h"
#include "story/game_text.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/ui.h"

namespace {

constexpr std::uint32_t kTextPassFlags = kSpritePulse | kSpritePulseHigh | kSpriteBlink;
constexpr std::uint32_t kTextSoftFlag = 0x10; // a scaled glyph is not snapped to whole pixels
constexpr std::int32_t kTextBlendBase = 257;

bool is_colour_code(std::int16_t code)
{
    return code >= kGlyphFirstColour && code <= kGlyphLastColour;
}

} // namespace

std::vector<std::int16_t> ui_text_codes(const Ui& ui, std::string_view text)
{
    const GameText codes = encode_game_text(ui.font, text);
    std::vector<std::int16_t> out(codes.begin(), codes.end());
    // Only end codes at the tail go; one in the middle stays and stops measuring and drawing
    // there.
    while (!out.empty() && out.back() == kGlyphEnd)
        out.pop_back();
    return out;
}

std::int32_t glyph_advance(const FontAtlas& font, std::int16_t code)
{
    if (code < 0 || std::size_t(code) >= font.advance.size())
        return kGlyphCell;
    return font.advance[std::size_t(code)];
}

SpriteDraw glyph_sprite(const FontAtlas& font, std::int16_t code, float x, float y)
{
    const std::size_t g = std::size_t(code);
    const std::int32_t left = g < font.left.size() ? font.left[g] : 0;
    // Code 30, for example, is in column 2 of row 1, so its cell starts at (36, 18).
    const float cell_x = float(std::int32_t(g) % kGlyphsPerRow * kGlyphCell);
    const float cell_y = float(std::int32_t(g) / kGlyphsPerRow * kGlyphCell);
    SpriteDraw sprite;
    sprite.key = kGlyphFontKey;
    sprite.src_x0 = cell_x + float(left);
    // Only the drawn part of the cell is taken, from its left offset and as wide as the advance.
    sprite.src_x1 = sprite.src_x0 + float(glyph_advance(font, code));
    sprite.src_y0 = cell_y;
    sprite.src_y1 = cell_y + float(kGlyphCell);
    sprite.sheet_w = kGlyphSheetWidth;
    sprite.sheet_h = kGlyphSheetHeight;
    sprite.x = x;
    sprite.y = y;
    sprite.flags = 0;
    return sprite;
}

std::int32_t text_codes_width(const Ui& ui, std::span<const std::int16_t> codes)
{
    std::int32_t width = 0;
    for (const std::int16_t code : codes) {
        if (code == kGlyphEnd)
            break;
        // Line breaks and colour codes count 18 each here, as in the ticker's advances, though
        // ui_draw_text doesn't move its pen sideways for them.
        width += glyph_advance(ui.font, code);
    }
    return width;
}

void ui_draw_text(Ui& ui, std::span<const std::int16_t> codes, std::int32_t x, std::int32_t y,
                  std::int32_t layer, std::int32_t w, std::int32_t h, std::uint32_t colour,
                  std::int32_t max_codes, std::uint32_t flags)
{
    const float scale_x = float(w) / float(kGlyphCell);
    const float scale_y = float(h) / float(kGlyphCell);
    std::uint32_t sprite_flags = flags & kTextPassFlags;
    if (!(scale_x == 1.0f && scale_y == 1.0f))
        sprite_flags |= kTextSoftFlag;
    std::int32_t pen_x = x;
    std::int32_t pen_y = y;
    std::uint32_t current = colour;
    std::int32_t remaining = max_codes;
    for (const std::int16_t code : codes) {
        if (code == kGlyphEnd || remaining <= 0)
            break;
        if (is_colour_code(code)) {
            // Codes -18 to -10 index palette entries 0 to 8.
            current = kGameTextPalette[code - kGlyphFirstColour];
            continue;
        }
        if (code == kGlyphColourReset) {
            current = colour;
            continue;
        }
        // Colour codes have already gone on to the next code, but line breaks and undrawn control
        // codes still use up the limit.
        --remaining;
        if (code == kGlyphLineBreak) {
            pen_x = x;
            pen_y += h;
            continue;
        }
        if (code < 0)
            continue;
        SpriteDraw sprite = glyph_sprite(ui.font, code, float(pen_x), float(pen_y));
        sprite.scale_x = scale_x;
        sprite.scale_y = scale_y;
        sprite.blend = kTextBlendBase + layer;
        sprite.color = current;
        sprite.flags = sprite_flags;
        ui_draw_sprite(ui, sprite);
        // The scaled advance loses its fraction to keep the pen on whole pixels: an advance of 11
        // with w 12 moves it 7, not 7.33.
        pen_x += std::int32_t(std::trunc(float(glyph_advance(ui.font, code)) * scale_x));
    }
}
