#include "ui/text/ui_ticker_box.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "render/renderer_views.h"
#include "ui/anchors/anchor_placement.h"
#include "ui/pointer/pointer_state.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ticker_box.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"
#include "ui/ui_cadence.h"

namespace {

constexpr std::int32_t kHelpLineY = 72;
// Clip edges this close to the screen's sides reach out into a wide window's margins.
constexpr std::int32_t kTickerLeftEdge = 32;
constexpr std::int32_t kTickerRightEdge = 607;
constexpr float kTickerExtendMost = 32.0f;
// A glyph starting this far left of the clip may still show its right part.
constexpr std::int32_t kTickerGlyphReach = 17;

bool ticker_glyphs_fit(const Ui& ui, const TickerBox& box, std::uint32_t colour, std::int32_t blend)
{
    const TickerGlyphs& g = box.glyphs;
    return g.valid && g.colour == colour && g.blend == blend && g.y == box.y && g.overlay == ui.overlay &&
           g.view == ui.view && g.codes == box.codes;
}

// The quads differ only in their cells: the quad of one glyph's request serves as the pattern,
// each glyph setting just those (scale 1, so sizes are the cells').
void ticker_make_glyphs(const Ui& ui, TickerBox& box, std::uint32_t colour, std::int32_t blend)
{
    TickerGlyphs& g = box.glyphs;
    SpriteDraw first = glyph_sprite(ui.font, 0, 0.0f, float(box.y));
    first.blend = blend;
    first.color = colour;
    const SpriteQuad pattern = ui_sprite_quad(ui, first);
    const std::size_t n = box.codes.size();
    g.quads.assign(n, pattern);
    g.advances.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int16_t code = box.codes[i];
        g.advances[i] = glyph_advance(ui.font, code);
        if (code < 0)
            continue;
        const SpriteDraw glyph = glyph_sprite(ui.font, code, 0.0f, float(box.y));
        SpriteQuad& quad = g.quads[i];
        quad.src_x0 = glyph.src_x0;
        quad.src_y0 = glyph.src_y0;
        quad.src_x1 = glyph.src_x1;
        quad.src_y1 = glyph.src_y1;
        quad.w = glyph.src_x1 - glyph.src_x0;
        quad.centre_x = quad.w * 0.5f;
    }
    g.width = text_codes_width(ui, box.codes);
    g.codes = box.codes;
    g.colour = colour;
    g.blend = blend;
    g.y = box.y;
    g.overlay = ui.overlay;
    g.view = ui.view;
    g.valid = true;
}

} // namespace

void ui_text_box(Ui& ui, TickerBox& box, std::int32_t x, std::int32_t y, std::string_view text,
                 std::int32_t clip_left, std::int32_t clip_top, std::int32_t clip_right,
                 std::int32_t clip_bottom)
{
    box.codes = ui_text_codes(ui, text);
    box.x = x;
    box.y = y;
    box.scroll = 0;
    box.clip_left = clip_left;
    box.clip_top = clip_top;
    box.clip_right = clip_right;
    box.clip_bottom = clip_bottom;
}

void ui_help_line(Ui& ui, TickerBox& box, std::string_view text)
{
    ui_text_box(ui, box, 0, kHelpLineY, text, 0, 0, std::int32_t(kMenuWidth), std::int32_t(kMenuHeight));
}

void ui_draw_text_box(Ui& ui, TickerBox& box, std::uint32_t colour, std::int32_t blend)
{
    if (!ticker_glyphs_fit(ui, box, colour, blend))
        ticker_make_glyphs(ui, box, colour, blend);
    const TickerGlyphs& glyphs = box.glyphs;
    const std::int32_t width = glyphs.width;
    if (width <= 0)
        return;
    std::int32_t left = box.clip_left;
    std::int32_t right = box.clip_right;
    if (ui.renderer != nullptr) {
        const ViewParams view = renderer_view_params(*ui.renderer, -1);
        const float m = view.widen;
        const auto extend = std::int32_t(std::ceil(m + std::min(m, kTickerExtendMost)));
        if (box.clip_left <= kTickerLeftEdge)
            left = box.clip_left - extend;
        if (box.clip_right > kTickerRightEdge)
            right = box.clip_right + extend;
        if (ui.anchor_screen != nullptr) {
            const float yc = float(box.clip_top + box.clip_bottom) * 0.5f;
            if (box.clip_left > kTickerLeftEdge)
                left = box.clip_left + std::int32_t(std::floor(anchor_ticker_shift(
                                           ui.anchor_screen, view, float(box.clip_left), yc)));
            if (box.clip_right <= kTickerRightEdge)
                right = box.clip_right + std::int32_t(std::ceil(anchor_ticker_shift(
                                             ui.anchor_screen, view, float(box.clip_right), yc)));
        }
    }

    // The first copy starts at or left of the clip's left edge.
    std::int64_t start = std::int64_t(box.x) - box.scroll;
    if (start > std::int64_t(left) - width)
        start -= (start - left + width - 1) / width * width;
    else
        start += width;
    float clip_x0 = float(left);
    float clip_y0 = float(box.clip_top);
    float clip_x1 = float(right);
    float clip_y1 = float(box.clip_bottom);
    // An empty clip is the whole screen, as for any clipped sprite.
    if (!(clip_x0 < clip_x1 && clip_y0 < clip_y1)) {
        clip_x0 = 0.0f;
        clip_y0 = 0.0f;
        clip_x1 = kMenuWidth;
        clip_y1 = kMenuHeight;
    }
    // Every glyph quad has the row's place and height; most lie wholly inside the clip, so
    // nothing of them is cut.
    const bool rows_inside = !glyphs.quads.empty() && glyphs.quads[0].y >= clip_y0 &&
                             glyphs.quads[0].y + glyphs.quads[0].h <= clip_y1;
    // The glyphs and the list in locals: through the box and the Ui, every queued quad would
    // make the loop read them back.
    const std::span<const std::int16_t> codes = glyphs.codes;
    const SpriteQuad* const quads = glyphs.quads.data();
    const std::int32_t* const advances = glyphs.advances.data();
    std::vector<SpriteQuad>& list = ui.draw_list;
    const std::int64_t reach = std::int64_t(left) - kTickerGlyphReach;
    for (std::int64_t copy = start; copy < right; copy += width) {
        std::int64_t pen = copy;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (pen >= right)
                break;
            if (codes[i] >= 0 && pen >= reach) {
                SpriteQuad& quad = list.emplace_back(quads[i]);
                quad.x = float(pen);
                const bool inside = rows_inside && quad.x >= clip_x0 && quad.x + quad.w <= clip_x1;
                if (inside ? !(quad.w > 0.0f && quad.h > 0.0f)
                           : !ui_clip_quad(quad, 1.0f, 1.0f, clip_x0, clip_y0, clip_x1, clip_y1))
                    list.pop_back();
            }
            pen += advances[i];
        }
    }

    box.scroll += ui_cadence_ticks(ui.cadence);
    if (box.scroll > width)
        box.scroll -= width;
}
