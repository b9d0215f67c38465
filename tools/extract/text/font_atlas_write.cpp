/*
 * Turns one texture asset and the glyph map into a PNG, a text listing and a manifest entry.
 * write_font_atlas reads the asset, decodes it and writes the first picture, then hands that
 * picture's size to font_atlas_text, which renders one line per glyph from a map that must already
 * be built. The manifest is touched last, so a step that fails leaves no entry, though a PNG
 * written before the failure stays on disk.
 */
#include "extract/text/font_atlas_write.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <SDL3/SDL_log.h>

#include "extract/text/glyph_map.h"
#include "extract/text/sjis_text.h"
#include "extract/text/text_file.h"
#include "extract/textures/read_texture_set.h"
#include "setup/asset_source.h"
#include "setup/rgba_png.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

constexpr int font_atlas_asset = 1684;
constexpr int font_atlas_cell = 18;
constexpr int font_atlas_per_row = 28;

// Builds the whole listing in memory. The fixed line buffer only takes numeric pieces of bounded
// length; glyph text and readings are appended straight to the string, so their length can't
// truncate a line.
std::string font_atlas_text(const GlyphMap& map, int width, int height)
{
    std::string text;
    char line[256];
    text += ";; The event and UI font (docs/text-and-scripts.md). Glyph g sits in cell\n";
    text += ";; ((g % 28) * 18, (g / 28) * 18) of font.png (wide_glyph_rect 0xBE9AC). sjis is its pair in\n";
    text += ";; font_sjis_order 0x27DE38, which turns table text into glyphs; the character comes from\n";
    std::snprintf(
        line, sizeof line,
        ";; font_unicode_order 0x27F030 for glyphs below %d and from CP932 for the rest (marked cp932).\n",
        map.named_count);
    text += line;
    text += ";; left and advance are glyph_widths 0x1C3FB0 (glyphs below 0x184; the rest are 0 and 18):\n";
    text += ";; wide_text_draw starts the glyph left texels into its cell and moves on by advance.\n";
    std::snprintf(line, sizeof line,
                  "(atlas (file \"font.png\") (size %d %d) (cell %d) (per-row %d) (asset %d))\n", width,
                  height, font_atlas_cell, font_atlas_per_row, font_atlas_asset);
    text += line;
    for (std::size_t g = 0; g < map.glyphs.size(); ++g) {
        const Glyph& glyph = map.glyphs[g];
        // The cell follows from the index alone: glyph 30 gives column 30 % 28 = 2 and row 30 / 28
        // = 1, so its cell starts at 36, 18.
        std::snprintf(line, sizeof line, "(glyph %zu ", g);
        text += line;
        text += bsexp::sexp_quote_string(glyph.text);
        std::snprintf(line, sizeof line, " (sjis 0x%x) (cell %zu %zu) (left %d) (advance %d)",
                      static_cast<unsigned>(glyph.sjis), (g % font_atlas_per_row) * font_atlas_cell,
                      (g / font_atlas_per_row) * font_atlas_cell, glyph.left, glyph.advance);
        text += line;
        text += glyph.cp932 ? " (cp932))" : ")";
        // The binary search needs disagreeing in ascending order, which build_glyph_map ensures by
        // filling it in glyph order.
        if (std::binary_search(map.disagreeing.begin(), map.disagreeing.end(),
                               static_cast<std::uint32_t>(g))) {
            std::string reading = sjis_code_to_utf8(glyph.sjis);
            text += " ; CP932 reads this pair as ";
            text += reading.empty() ? "nothing (unassigned)" : reading;
        }
        text += '\n';
    }
    return text;
}

} // namespace

bool write_font_atlas(const GameDisc& disc, const GlyphMap& map, const std::string& text_dir,
                      FamilyManifest& manifest)
{
    std::vector<std::uint8_t> bytes = read_asset_source(disc, font_atlas_asset);
    if (bytes.empty()) {
        SDL_Log("text: the font atlas (asset %d): %s", font_atlas_asset, "unreadable");
        return false;
    }
    std::string error;
    std::vector<TexturePicture> pictures = read_texture_set(bytes, error);
    if (pictures.empty()) {
        SDL_Log("text: the font atlas (asset %d): %s", font_atlas_asset, error.c_str());
        return false;
    }
    const TexturePicture& picture = pictures.front();
    // The PNG writer gets a bare pointer, so the buffer must first be shown to hold four bytes a
    // pixel; the cast makes the product size_t arithmetic.
    if (picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4 ||
        !write_rgba_png(text_dir + "/font.png", picture.width, picture.height, picture.rgba.data())) {
        SDL_Log("text: can't write %s/font.png", text_dir.c_str());
        return false;
    }
    if (!write_text_file(text_dir + "/font.sexp", font_atlas_text(map, picture.width, picture.height))) {
        return false;
    }
    char tail[256];
    std::snprintf(tail, sizeof tail,
                  " (file \"text/font.png\") (map \"text/font.sexp\") (glyphs %zu) (xbe font_sjis_order 0x%x)"
                  " (xbe font_unicode_order 0x%x) (xbe glyph_widths 0x%x))",
                  map.glyphs.size(), 0x27DE38u, 0x27F030u, 0x1C3FB0u);
    // The last parenthesis in tail closes the font form opened here. The asset number is spelled
    // out in this string, so it has to change together with font_atlas_asset.
    manifest.entries.push_back("(font (asset 1684) (source " +
                               bsexp::sexp_quote_string(asset_label(disc, font_atlas_asset)) + ")" + tail);
    return true;
}

} // namespace extract
