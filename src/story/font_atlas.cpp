/*
 * Walks the top-level forms of text/font.sexp once, in file order, and applies each to the
 * FontAtlas: an atlas form sets the sheet's measures, a glyph form fills the metrics and the
 * character map. Success is judged only after the walk, by whether a glyph entry exists.
 */
#include "story/font_atlas.h"

#include "base/utf8_code_point.h"
#include "sexp/sexp.h"
#include "story/auto_base_number.h"

namespace {

using bsexp::SexpRef;

void read_atlas_form(FontAtlas& font, SexpRef form)
{
    font.width = auto_base_int32(bsexp::sexp_value_by_key(form, "size", 0));
    font.height = auto_base_int32(bsexp::sexp_value_by_key(form, "size", 1));
    // A form without these keys sets 18 and 28 again, even over values from an earlier atlas form.
    font.cell = bsexp::sexp_int_by_key(form, "cell").value_or(18);
    font.per_row = bsexp::sexp_int_by_key(form, "per-row").value_or(28);
}

void read_glyph_form(FontAtlas& font, SexpRef form)
{
    const std::int32_t glyph = auto_base_int32(bsexp::sexp_nth_value(form, 0));
    if (glyph < 0 || glyph > kFontMaxGlyph) {
        return;
    }
    const std::size_t at = std::size_t(glyph);
    // Both vectors grow together. Glyph 5 read into an empty font makes six entries, and 0 to 4
    // hold left 0 and advance 18 until their own forms arrive.
    if (at >= font.left.size()) {
        font.left.resize(at + 1, 0);
        font.advance.resize(at + 1, kFontUndefinedAdvance);
    }
    font.left[at] = std::uint8_t(auto_base_int32(bsexp::sexp_value_by_key(form, "left", 0)));
    font.advance[at] = std::uint8_t(auto_base_int32(bsexp::sexp_value_by_key(form, "advance", 0)));
    const std::string_view text = bsexp::sexp_node_text(bsexp::sexp_nth_value(form, 1));
    if (!text.empty()) {
        // A repeated glyph form overwrites the metrics above, but emplace leaves a character
        // already mapped on its first glyph.
        font.glyphs.emplace(utf8_first_code_point(text), glyph);
    }
}

} // namespace

bool read_font_atlas(FontAtlas& font, const std::string& data_folder, std::string& error)
{
    const std::string path = data_folder + "/text/font.sexp";
    bsexp::SexpDocument doc;
    if (!bsexp::read_sexp_file(path, doc, error)) {
        return false;
    }
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        const SexpRef head = bsexp::sexp_first_child(form);
        if (!bsexp::sexp_is_list(form)) {
            continue;
        }
        if (bsexp::sexp_symbol_equals(head, "atlas")) {
            read_atlas_form(font, form);
        } else if (bsexp::sexp_symbol_equals(head, "glyph")) {
            read_glyph_form(font, form);
        }
    }
    if (font.left.empty()) {
        error = "no glyphs in " + path;
        return false;
    }
    return true;
}
