/*
 * Lays out encoded game text as sprite quads, walking its codes with a pen position, a current
 * colour and a budget that limits how many codes are shown. Control codes change the colour,
 * insert a name, break the line or hold the text until a press; other codes become glyphs cut from
 * the font atlas. Whether the press icon has been drawn and whether someone is talking is kept in
 * the player between calls. Separate helpers at the end sort draw order codes into classes and
 * decide which are clipped.
 */
#include "story/draw_talk_text.h"

#include <cmath>

#include "story/font_atlas.h"
#include "story/talk_context.h"
#include "story/talk_player.h"

namespace {

constexpr std::uint32_t kTalkTextEvent = 16;
constexpr std::int32_t kLastMetricGlyph = 387;
constexpr std::int32_t kTalkingGlyph = 146;
constexpr std::int32_t kPressGlyph = 100;
constexpr std::int32_t kLineStep = 18;
constexpr std::int32_t kNameAdvance = 18;
constexpr std::uint32_t kPlayerNameColour = 0xff66eeee;

const FontAtlas& talk_atlas(const TalkContext& context)
{
    // Static so that the returned reference stays valid when the context has no atlas.
    static const FontAtlas fallback;
    return context.atlas != nullptr ? *context.atlas : fallback;
}

// Advance the pen makes over a name: its width whatever part of it the budget shows.
std::int32_t talk_name_width(const FontAtlas& atlas, const GameText& name)
{
    std::int32_t width = 0;
    for (const std::uint16_t code : name) {
        if (code == kGameTextEnd)
            break;
        if (code >= 0x8000)
            continue;
        // A glyph without an entry in the advance table counts with a fixed 18; codes from 0x8000
        // up add no width.
        if (code <= kLastMetricGlyph && code < atlas.advance.size())
            width += atlas.advance[code];
        else
            width += kNameAdvance;
    }
    return width;
}

const GameText& talk_name_of(const TalkContext& context, std::uint16_t code)
{
    switch (code) {
    case kGameTextPlayer:
        return context.player_text;
    case kGameTextChip:
        return context.chip_text;
    case kGameTextSpeakerA:
        return context.speaker_a_text;
    default:
        return context.speaker_b_text;
    }
}

bool talk_lay_out(TalkPlayer& player, const TalkContext& context, const GameText& text, std::uint32_t flags,
                  std::int32_t x, std::int32_t y, std::int32_t texture, std::uint32_t colour,
                  std::int32_t budget, std::uint32_t mode, TalkInput input, std::vector<SpriteQuad>& draws,
                  std::vector<std::uint32_t>& events, bool in_name)
{
    const FontAtlas& atlas = talk_atlas(context);
    // Fixed cells apply only when the metrics bit is clear; with both bits set, the metrics win.
    const bool per_glyph = !((mode & kTalkModeFixedCells) != 0 && (mode & kTalkModeMetrics) == 0);
    std::int32_t pen_x = x;
    std::int32_t pen_y = y;
    std::uint32_t current = colour;
    for (const std::uint16_t code : text) {
        // Tested before the budget, so three glyphs with budget 3 return true and with budget 2
        // return false. A negative budget never reaches 0 and thus sets no limit.
        if (code == kGameTextEnd)
            return true;
        if (budget == 0)
            return false;
        // Colour codes cost no budget, so they do not delay the glyph after them.
        if (code >= kGameTextFirstColour && code <= kGameTextFirstColour + 8) {
            current = kGameTextPalette[code - kGameTextFirstColour];
        } else if (code == kGameTextOwnColour) {
            current = colour;
        } else if (code >= kGameTextSpeakerB && code <= kGameTextPlayer) {
            // The whole name costs one unit here and is laid out with a budget of its own, so it
            // appears at once, not glyph by glyph.
            budget -= 1;
            const GameText& name = talk_name_of(context, code);
            // A name inside a name would lay itself out without end.
            if (!in_name && !name.empty() && name.front() != kGameTextEnd) {
                // Flags 0 and the metrics mode alone keep the name from pulsing and from raising
                // typing events.
                talk_lay_out(player, context, name, 0, pen_x, pen_y, texture,
                             code == kGameTextPlayer ? kPlayerNameColour : colour,
                             code == kGameTextSpeakerB ? 50 : 9, kTalkModeMetrics, input, draws, events,
                             true);
                pen_x += talk_name_width(atlas, name);
            }
        } else if (code == kGameTextPress) {
            if (!player.press_icon_shown) {
                draw_talk_glyph(context, draws, kPressGlyph, 0, atlas.cell, pen_x, pen_y, texture, current,
                                flags);
                pen_x += atlas.cell;
                player.press_icon_shown = true;
            }
            // Without a press the layout stops here with the budget unspent; with one, the code
            // costs one unit and the text goes on.
            if (input.press == 0)
                return false;
            budget -= 1;
        } else if (code == kGameTextMarkReset) {
            budget -= 1;
        } else if (code == kGameTextNewLine) {
            budget -= 1;
            pen_x = x;
            pen_y += kLineStep;
        } else {
            std::int32_t left = 0;
            std::int32_t advance = atlas.cell;
            if (per_glyph && code <= kLastMetricGlyph && code < atlas.left.size() &&
                code < atlas.advance.size()) {
                left = atlas.left[code];
                advance = atlas.advance[code];
            }
            // Codes from 0x8000 up that no case above handles draw nothing, yet still move the pen
            // and cost budget.
            if (code < 0x8000)
                draw_talk_glyph(context, draws, code, left, advance, pen_x, pen_y, texture, current, flags);
            // Budget 1 marks the last glyph this call may show: with budget 5, the one that takes
            // the fifth unit. Only that glyph raises the event, so those already shown stay
            // silent.
            if (code != 0 && budget == 1 && (mode & kTalkModeTyping) != 0) {
                events.push_back(kTalkTextEvent);
                if (code > kTalkingGlyph)
                    player.talking = true;
            }
            pen_x += advance;
            budget -= 1;
        }
        // The early returns skip this line, so the mark survives a call that stopped at an
        // unanswered press code; any code passed clears it.
        player.press_icon_shown = false;
    }
    return false;
}

} // namespace

bool draw_talk_text(TalkPlayer& player, const TalkContext& context, const GameText& text, std::uint32_t flags,
                    std::int32_t x, std::int32_t y, std::int32_t texture, std::uint32_t colour,
                    std::int32_t budget, std::uint32_t mode, TalkInput input, std::vector<SpriteQuad>& draws,
                    std::vector<std::uint32_t>& events)
{
    return talk_lay_out(player, context, text, flags, x, y, texture, colour, budget, mode, input, draws,
                        events, false);
}

void draw_talk_glyph(const TalkContext& context, std::vector<SpriteQuad>& draws, std::int32_t glyph,
                     std::int32_t left, std::int32_t advance, std::int32_t pen_x, std::int32_t pen_y,
                     std::int32_t texture, std::uint32_t colour, std::uint32_t flags)
{
    const FontAtlas& atlas = talk_atlas(context);
    const std::int32_t cell = atlas.cell;
    // At least one column, so the divisions below never divide by zero. With width 256 and cell 16
    // there are 16 columns, and glyph 35 lies at column 3, row 2, its source starting at 48 +
    // left, 32.
    const std::int32_t cols = cell > 0 && atlas.width / cell > 0 ? atlas.width / cell : 1;
    SpriteQuad q;
    q.key = kTalkFontTexture;
    q.src_x0 = static_cast<float>((glyph % cols) * cell + left);
    q.src_y0 = static_cast<float>((glyph / cols) * cell);
    q.src_x1 = q.src_x0 + static_cast<float>(advance);
    q.src_y1 = q.src_y0 + static_cast<float>(cell);
    q.sheet_w = static_cast<float>(atlas.width);
    q.sheet_h = static_cast<float>(atlas.height);
    q.x = static_cast<float>(pen_x);
    q.y = static_cast<float>(pen_y);
    q.w = static_cast<float>(advance);
    q.h = static_cast<float>(cell);
    q.color = colour;
    q.blend = kTalkTextOrder + texture;
    q.sequence = 0;
    if ((flags & (kTalkPulseTriangle | kTalkPulseSoft | kTalkPulseBlink)) != 0) {
        // At cadence 0 or above 60 there is no period: the glyph stays whole.
        const std::int32_t quotient = context.cadence > 0 ? 60 / context.cadence : 0;
        float t = 1.0f;
        if (quotient > 0) {
            const float u = 80.0f / static_cast<float>(quotient);
            const std::uint32_t period = static_cast<std::uint32_t>(u) + 1u;
            const std::uint32_t phase = static_cast<std::uint32_t>(context.clock) % period;
            // A triangle wave between 1 and 0. Cadence 30 gives quotient 2, u 40 and period 41: t
            // is 1 at phase 0, 0 at phase 20 and 1 again at phase 40.
            t = std::fabs(2.0f * static_cast<float>(phase) / u - 1.0f);
        }
        // When several pulse bits are set, soft wins over blink and blink over triangle. Soft
        // stays between 0.3 and 1; blink hides the glyph while t is below 0.5, phases 11 to 29 in
        // the example above.
        if (quotient <= 0)
            q.alpha = 1.0f;
        else if ((flags & kTalkPulseSoft) != 0)
            q.alpha = 0.3f + 0.7f * t;
        else if ((flags & kTalkPulseBlink) != 0)
            q.alpha = t < 0.5f ? 0.0f : 1.0f;
        else
            q.alpha = t;
    }
    draws.push_back(q);
}

std::int32_t draw_class_of_code(std::int32_t order)
{
    // As unsigned, a negative order becomes a value above 0x7fff and falls through to class 12,
    // together with 9 to 0xfff.
    const std::uint32_t code = static_cast<std::uint32_t>(order);
    if (code <= 8)
        return 0;
    if (code == 0x7fff)
        return 15;
    if (code >= 0x1000 && code <= 0x7ffe)
        return 14;
    return 12;
}

bool draw_order_clipped(std::int32_t order)
{
    const std::uint32_t code = static_cast<std::uint32_t>(order);
    // True for exactly the orders that draw_class_of_code puts in class 0 or 12, negative ones
    // included.
    return code < 0x1000 || code > 0x7fff;
}
