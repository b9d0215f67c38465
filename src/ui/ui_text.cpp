/*
 * Encodes menu text into font codes, measures such codes and queues them as text runs. The three
 * work on the same code vector, so a caller can encode once, measure to align, then draw.
 */
#include "ui/ui_text.h"

#include "story/game_text.h"
#include "ui/text_draw.h"
#include "ui/ui.h"

std::vector<std::uint16_t> ui_text_codes(const Ui& ui, std::string_view text)
{
    GameText codes = encode_game_text(ui.font, text);
    while (!codes.empty() && codes.back() == kGameTextEnd) {
        codes.pop_back();
    }
    return codes;
}

std::int32_t text_codes_width(const Ui& ui, const std::vector<std::uint16_t>& codes)
{
    std::int32_t w = 0;
    for (const std::uint16_t code : codes) {
        const std::size_t glyph = code;
        // Codes past the advance table are still counted: advances of 10 and 12 plus one such code
        // give 10 + 12 + 18 = 40.
        w += glyph < ui.font.advance.size() ? ui.font.advance[glyph] : kFontUndefinedAdvance;
    }
    return w;
}

void ui_draw_text(Ui& ui, const std::vector<std::uint16_t>& codes, float x, float y, std::int32_t font,
                  std::int32_t size, std::int32_t pitch, std::uint32_t colour, std::int32_t layer)
{
    // The glyph sprites come with the text layers; the run is kept for them.
    TextDraw draw;
    draw.codes = codes;
    draw.x = x;
    draw.y = y;
    draw.font = font;
    draw.size = size;
    draw.pitch = pitch;
    draw.colour = colour;
    draw.layer = layer;
    // The run owns a copy of the codes, so the caller may reuse its vector afterwards.
    ui.texts.push_back(std::move(draw));
}
