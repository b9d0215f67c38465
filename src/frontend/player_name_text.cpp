#include "frontend/player_name_text.h"

#include <string>

#include "sexp/sexp.h"
#include "ui/layouts/ui_files.h"
#include "ui/text/ui_text.h"

namespace {

constexpr const char* kStringsFile = "text/strings.sexp";
constexpr const char* kDefaultNameKey = "str.25bae0";

} // namespace

std::vector<std::int16_t> default_player_name(Ui& ui)
{
    bsexp::SexpDocument doc;
    std::string error;
    if (!ui_read_file(ui, kStringsFile, doc, error))
        return {};
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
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
