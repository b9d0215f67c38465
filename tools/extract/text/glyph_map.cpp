/*
 * Joins three parallel tables of the executable into one record per glyph, all indexed by glyph
 * number. The code table comes first, because the later CP932 lookup starts from each glyph's
 * code. The second table then names a leading run of glyphs, and CP932 checks those names and
 * supplies the rest. Widths are laid over the defaults last.
 */
#include "extract/text/glyph_map.h"

#include <utility>

#include "extract/text/sjis_text.h"
#include "setup/xbe_image.h"

namespace extract {

namespace {

constexpr std::uint32_t glyph_map_sjis_order = 0x27DE38;
constexpr std::uint32_t glyph_map_unicode_order = 0x27F030;
constexpr std::uint32_t glyph_map_widths = 0x1C3FB0;
constexpr int glyph_map_width_count = 388;

// Encodes one 16-bit unit in one to three bytes: 0x3042 takes the last branch and becomes E3 81
// 82.
void glyph_map_append_utf8(std::string& out, std::uint16_t v)
{
    if (v <= 0x7F) {
        out.push_back(static_cast<char>(v));
    } else if (v <= 0x7FF) {
        out.push_back(static_cast<char>(0xC0 | (v >> 6)));
        out.push_back(static_cast<char>(0x80 | (v & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (v >> 12)));
        out.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (v & 0x3F)));
    }
}

} // namespace

bool build_glyph_map(const XbeImage& xbe, GlyphMap& map, std::string& error)
{
    map = GlyphMap();
    std::uint8_t order[2 * font_glyph_count];
    if (!xbe_read_at(xbe, glyph_map_sjis_order, order, sizeof order)) {
        error = "font_sjis_order is in no section";
        return false;
    }
    map.glyphs.resize(font_glyph_count);
    map.by_sjis.reserve(font_glyph_count);
    for (std::int32_t k = 0; k < font_glyph_count; ++k) {
        // The pair is stored lead byte first, so bytes 82 A0 give 0x82A0.
        const auto code = static_cast<std::uint16_t>(order[2 * k] << 8 | order[2 * k + 1]);
        map.glyphs[k].sjis = code;
        // emplace leaves an existing key alone, so a code that occurs twice stays with its lowest
        // glyph.
        map.by_sjis.emplace(code, k);
    }
    for (std::int32_t l = 0; l < font_glyph_count; ++l) {
        const std::uint16_t v =
            xbe_read_u16(xbe, glyph_map_unicode_order + 2 * static_cast<std::uint32_t>(l));
        // The first zero ends the named run, even if nonzero entries follow it.
        if (v == 0)
            break;
        glyph_map_append_utf8(map.glyphs[l].text, v);
        map.named_count = l + 1;
    }
    for (std::int32_t j = 0; j < font_glyph_count; ++j) {
        Glyph& glyph = map.glyphs[j];
        std::string s = sjis_code_to_utf8(glyph.sjis);
        if (j < map.named_count) {
            // A mismatch is only recorded; the font's own character stays.
            if (s != glyph.text)
                map.disagreeing.push_back(static_cast<std::uint32_t>(j));
            continue;
        }
        if (s.empty()) {
            error = "glyph " + std::to_string(j) + " has no Unicode and no CP932 decoding";
            return false;
        }
        glyph.text = std::move(s);
        glyph.cp932 = true;
    }
    for (int l = 0; l < glyph_map_width_count; ++l) {
        const std::uint16_t v = xbe_read_u16(xbe, glyph_map_widths + 2 * static_cast<std::uint32_t>(l));
        // The low byte is left and the high byte advance, both signed: 0x10FF gives left -1 and
        // advance 16.
        map.glyphs[l].left = static_cast<std::int8_t>(v & 0xFF);
        map.glyphs[l].advance = static_cast<std::int8_t>(v >> 8);
    }
    return true;
}

} // namespace extract
