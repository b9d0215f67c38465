/*
 * Measures and draws text made of letter pictures cut from textures. For label text, measuring and
 * drawing try the same things in the same order: the letter itself, a Q or Z composed from other
 * letters, then a blank of the set's space width, so the pen travels exactly the measured width.
 * TextPen holds what the sprites of one line share. Buttons are drawn differently, as strips of
 * plate and letter set side by side, and without composed letters.
 */
#include "frontend/pc_config/glyph_text.h"

#include <cmath>

#include "frontend/pc_config/glyph_art.h"
#include "frontend/pc_config/pc_sprites.h"
#include "ui/sprites/sprite_flags.h"

namespace {

const Glyph* find_glyph(const GlyphSet& set, char ch)
{
    // The key is a signed byte, as the manifest loader stores it: character 0xE9 is looked up as
    // -23. The returned pointer belongs to the set.
    const auto found = set.glyphs.find(std::int8_t(ch));
    return found == set.glyphs.end() ? nullptr : &found->second;
}

std::int32_t advance_of(const Glyph& g)
{
    return g.x1 - g.x0;
}

struct TextPen {
    Ui& ui;
    std::int32_t layer;
    std::uint32_t colour;
    std::uint32_t flags;
    float baseline; // the line's top plus the set's baseline

    // Rows y0 to y1 and columns x0 to x1 of a glyph's texture at scale 1.
    void piece(std::int32_t texture, float x0, float y0, float x1, float y1, float x, float y,
               std::uint32_t extra = 0) const
    {
        // The drawn size equals the source size, so nothing is scaled.
        glyph_region_draw(ui, texture, layer, colour, flags | extra, {x0, y0, x1, y1}, x, y, x1 - x0,
                          y1 - y0);
    }

    void letter(const Glyph& g, float pen) const
    {
        // An empty glyph draws nothing, though the caller still advances by its width. The picture
        // is raised by its own baseline row: with the line's baseline at 128 and row 20, its top
        // lands at 108.
        if (g.x0 < g.x1 && g.height > 0)
            piece(g.texture, float(g.x0), 0.0f, float(g.x1), float(g.height), pen, baseline - float(g.row));
    }

    // O with the right half of R's tail set against its right edge.
    void composed_q(const Glyph& o, const Glyph& r, float pen) const
    {
        letter(o, pen);
        // For an R in columns 10 to 30, c is 20 and the right half is 10 columns wide. After an O
        // of width 22 the piece starts at pen + 12 and ends at pen + 22, the O's right edge.
        const std::int32_t c = (r.x0 + r.x1) / 2;
        if (c >= r.x1)
            return;
        // Takes eight rows, from five above R's baseline to two below it, and draws them from
        // baseline - 5 so that both baselines meet.
        piece(r.texture, float(c), float(r.row - 5), float(r.x1), float(r.row + 3),
              pen + float(advance_of(o)) - float(r.x1 - c), baseline - 5.0f);
    }

    // N's diagonal mirrored, between T's top bar and L's foot.
    void composed_z(const Glyph& n, const Glyph& t, const Glyph& l, float pen) const
    {
        const std::int32_t w = advance_of(n);
        // Skips two columns at each side and two rows at the top. The same offsets are added to
        // the position, so the piece stays where it would sit inside the N.
        piece(n.texture, float(n.x0 + 2), 2.0f, float(n.x1 - 2), float(n.row - 1), pen + 2.0f,
              baseline - float(n.row) + 2.0f, kSpriteMirrorX);
        if (w <= 0)
            return;
        // The bar is as wide as the N and centred on T's middle: with T in columns 10 to 30 and w
        // = 16, columns 12 to 28 are used.
        const float m = float(t.x0 + t.x1) / 2.0f;
        const float half = float(w) / 2.0f;
        piece(t.texture, m - half, 0.0f, m + half, 3.0f, pen, baseline - float(t.row));
        piece(l.texture, float(l.x0), float(l.row - 1), float(l.x0 + w), float(l.row + 3), pen,
              baseline - 1.0f);
    }
};

} // namespace

bool glyph_font_has_char(const GlyphSet& set, char ch)
{
    // False when the set has its own Q or Z. True guarantees that the letters needed for composing
    // exist, which is why callers dereference find_glyph without a test.
    if (ch == 'Q')
        return find_glyph(set, 'Q') == nullptr && find_glyph(set, 'O') != nullptr &&
               find_glyph(set, 'R') != nullptr;
    if (ch == 'Z')
        return find_glyph(set, 'Z') == nullptr && find_glyph(set, 'T') != nullptr &&
               find_glyph(set, 'N') != nullptr && find_glyph(set, 'L') != nullptr;
    return false;
}

std::int32_t glyph_char_width(const GlyphSet& set, char ch)
{
    if (const Glyph* g = find_glyph(set, ch))
        return advance_of(*g);
    // A composed Q is as wide as its O and a composed Z as wide as its N, matching the advances in
    // glyph_text_draw.
    if (glyph_font_has_char(set, ch))
        return advance_of(*find_glyph(set, ch == 'Q' ? 'O' : 'N'));
    return set.space;
}

bool glyph_char_available(const GlyphArt& art, char ch)
{
    return ch == ' ' || find_glyph(art.thin, ch) != nullptr || glyph_font_has_char(art.thin, ch);
}

std::int32_t glyph_text_width(const GlyphArt& art, std::string_view text)
{
    std::int32_t w = 0;
    for (const char ch : text)
        w += glyph_char_width(art.thin, ch);
    return w;
}

void glyph_text_draw(Ui& ui, const GlyphArt& art, std::string_view text, std::int32_t layer,
                     std::uint32_t colour, std::uint32_t flags, float x, float y)
{
    const GlyphSet& set = art.thin;
    const TextPen pen{ui, layer, colour, flags, y + float(set.baseline)};
    float p = x;
    for (const char ch : text) {
        if (const Glyph* g = find_glyph(set, ch)) {
            pen.letter(*g, p);
            p += float(advance_of(*g));
        } else if (glyph_font_has_char(set, ch) && ch == 'Q') {
            const Glyph& o = *find_glyph(set, 'O');
            pen.composed_q(o, *find_glyph(set, 'R'), p);
            p += float(advance_of(o));
        } else if (glyph_font_has_char(set, ch)) {
            // Only Q and Z can be composed and Q was handled above, so this is Z.
            const Glyph& n = *find_glyph(set, 'N');
            pen.composed_z(n, *find_glyph(set, 'T'), *find_glyph(set, 'L'), p);
            p += float(advance_of(n));
        } else {
            p += float(set.space);
        }
    }
}

void glyph_label_draw(Ui& ui, const GlyphArt& art, std::string_view text, bool lit, std::int32_t layer,
                      std::uint32_t flags, float x, float y)
{
    const GlyphSet& set = art.button;
    // The lit plate is the texture numbered right after the unlit one.
    const std::int32_t plate = kButtonPlateTexture + (lit ? 1 : 0);
    constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
    std::int32_t w = 0;
    for (const char ch : text)
        w += glyph_char_width(set, ch);
    // Centres the text, rounded down to a whole pixel: a width of 75 starts 58 from the left.
    // Empty text starts at the middle, where the two fills then meet.
    const float s = text.empty() ? x + 96.0f : x + std::floor((kLabelWidth - float(w)) / 2.0f);
    auto region = [&](std::int32_t texture, TexelRect source, float dx, float dy, float dw, float dh) {
        glyph_region_draw(ui, texture, layer, kWhite, flags, source, dx, dy, dw, dh);
    };
    // The plate's middle strip, stretched across.
    auto fill = [&](float dx, float dw) { region(plate, {30, 0, 40, 40}, dx, y, dw, kLabelHeight); };

    region(plate, {0, 0, 24, 40}, x, y, 24.0f, kLabelHeight);
    fill(x + 24.0f, s - (x + 24.0f));
    float p = s;
    for (const char ch : text) {
        const Glyph* g = find_glyph(set, ch);
        if (g == nullptr) {
            // A button label never composes letters.
            fill(p, float(set.space));
            p += float(set.space);
            continue;
        }
        const std::int32_t gw = advance_of(*g);
        if (gw > 0) {
            std::int32_t texture = g->texture;
            // A letter without a lit partner keeps its normal picture.
            if (lit) {
                const auto paired = art.lit.find(texture);
                if (paired != art.lit.end())
                    texture = paired->second;
            }
            // The picture row level with the plate's top. With glyph row 30 and set baseline 28 it
            // is 2, so rows 10 to 30 are drawn from y + 8 and the baseline falls at y + 28.
            const auto r = float(g->row - set.baseline);
            // A letter column is three stacked strips of 8, 21 and 11 rows, together the plate's
            // 40. No plate is drawn behind the middle strip.
            region(plate, {30, 0, 40, 8}, p, y, float(gw), 8.0f);
            region(texture, {float(g->x0), r + 8.0f, float(g->x1), r + 29.0f}, p, y + 8.0f, float(gw), 21.0f);
            region(plate, {30, 29, 40, 40}, p, y + 29.0f, float(gw), 11.0f);
        }
        p += float(gw);
    }
    // Closes the gap between the last letter and the right cap, which starts at 168.
    fill(p, x + 168.0f - p);
    region(plate, {168, 0, 192, 40}, x + 168.0f, y, 24.0f, kLabelHeight);
}

SpriteRect text_anchor_point(float x, float y)
{
    return SpriteRect{x, y, x + kLabelWidth, y + kLabelHeight, -1};
}
