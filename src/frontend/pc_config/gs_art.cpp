/*
 * Fills a GlyphArt from the manifest, an S-expression file in which each top-level form starts
 * with font, glyph or lit; other forms are passed over. gs_art_report guards the loading with the
 * loaded flag, and gs_art_load hands each form to its reader in file order. Results are stored by
 * set, letter or picture number, so a later form for the same one replaces the earlier.
 */
#include "frontend/pc_config/gs_art.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <SDL3/SDL_log.h>

#include "frontend/pc_config/glyph_art.h"
#include "sexp/sexp.h"
#include "ui/layouts/ui_files.h"

using namespace bsexp;

namespace {

// The manifest's numbers take C's automatic base: 0x41, 65 and 0101 are all A. A missing
// or non-numeric element reads as 0.
std::int32_t manifest_number(SexpRef node)
{
    // strtol needs terminated text, hence the string copy.
    const std::string text(sexp_node_text(node));
    return std::int32_t(std::strtol(text.c_str(), nullptr, 0));
}

GlyphSet* named_set(GlyphArt& art, SexpRef name)
{
    if (sexp_symbol_equals(name, "thin"))
        return &art.thin;
    if (sexp_symbol_equals(name, "button"))
        return &art.button;
    // Null makes the readers skip a form that names an unknown set.
    return nullptr;
}

void read_font(GlyphArt& art, SexpRef form)
{
    GlyphSet* set = named_set(art, sexp_nth_child(form, 1));
    if (set == nullptr)
        return;
    set->baseline = manifest_number(sexp_value_by_key(form, "baseline"));
    set->space = manifest_number(sexp_value_by_key(form, "space"));
}

void read_glyph(GlyphArt& art, SexpRef form)
{
    // Children 1 to 7 are set, code, texture, x0, x1, row and height, as in (glyph thin 0x41 5 10
    // 22 30 32).
    GlyphSet* set = named_set(art, sexp_nth_child(form, 1));
    if (set == nullptr)
        return;
    Glyph g;
    g.texture = manifest_number(sexp_nth_child(form, 3));
    g.x0 = manifest_number(sexp_nth_child(form, 4));
    g.x1 = manifest_number(sexp_nth_child(form, 5));
    g.row = manifest_number(sexp_nth_child(form, 6));
    g.height = manifest_number(sexp_nth_child(form, 7));
    // Cut to one byte, then made signed to match the key find_glyph looks up: 0xE9 is stored as
    // -23. Without this, codes above 0x7F would not be found.
    const auto code = std::int8_t(std::uint8_t(manifest_number(sexp_nth_child(form, 2)) & 0xFF));
    set->glyphs[code] = g;
}

void read_lit(GlyphArt& art, SexpRef form)
{
    // Child 1 is the normal picture, child 2 the one shown while lit.
    art.lit[manifest_number(sexp_nth_child(form, 1))] = manifest_number(sexp_nth_child(form, 2));
}

} // namespace

void gs_art_load(GlyphArt& art, Ui& ui)
{
    SexpDocument doc;
    std::string error;
    if (!ui_read_file(ui, kGsArtFile, doc, error)) {
        SDL_Log("gs art: %s%s", error.c_str(), ui_parse_detail(doc).c_str());
        return;
    }
    for (std::uint32_t i = 0; i < sexp_top_form_count(doc); ++i) {
        const SexpRef form = sexp_top_form(doc, i);
        const SexpRef head = sexp_nth_child(form, 0);
        if (sexp_symbol_equals(head, "font"))
            read_font(art, form);
        else if (sexp_symbol_equals(head, "glyph"))
            read_glyph(art, form);
        else if (sexp_symbol_equals(head, "lit"))
            read_lit(art, form);
    }
}

void gs_art_report(GlyphArt& art, Ui& ui)
{
    if (art.loaded)
        return;
    art.loaded = true;
    gs_art_load(art, ui);
    std::printf("gs art: %zu label glyphs, %zu button glyphs\n", art.thin.glyphs.size(),
                art.button.glyphs.size());
}
