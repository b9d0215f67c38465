/*
 * Looks up the default pilot name in the strings file and turns it into glyph codes, taking the
 * first form whose second item is the key and whose text converts from the third.
 */
#include "frontend/player_name_text.h"

#include <string>

#include "frontend/message_texts.h"
#include "sexp/sexp.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"

namespace {

constexpr const char* kDefaultNameKey = "str.25bae0";

} // namespace

std::vector<std::int16_t> default_player_name(Ui& ui)
{
    bsexp::SexpDocument doc;
    // A damaged file is said once; the name then stays empty.
    if (!text_strings_read(ui, doc))
        return {};
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        // Items 1 and 2 are read below, so a form with fewer than three is skipped.
        if (!bsexp::sexp_is_list(form) || bsexp::sexp_child_count(form) <= 2)
            continue;
        if (bsexp::sexp_node_text(bsexp::sexp_nth_child(form, 1)) != kDefaultNameKey)
            continue;
        std::vector<std::int16_t> codes =
            ui_text_codes(ui, bsexp::sexp_node_text(bsexp::sexp_nth_child(form, 2)));
        codes.push_back(-1);
        return codes;
    }
    return {};
}
