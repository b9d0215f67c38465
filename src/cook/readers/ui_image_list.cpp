#include "cook/readers/ui_image_list.h"

#include <optional>
#include <utility>

#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using bsexp::SexpRef;

bool read_ui_image_list(const CookOptions& options, std::vector<UiImageEntry>& images, std::string& error)
{
    bsexp::SexpDocument doc;
    if (!bsexp::read_sexp_file(options.data_folder + "/ui/images.sexp", doc, error)) {
        return false;
    }
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        const SexpRef head = bsexp::sexp_first_child(form);
        const bool standard = bsexp::sexp_symbol_equals(head, "standard-image");
        if (!standard && !bsexp::sexp_symbol_equals(head, "image")) {
            continue;
        }
        UiImageEntry entry;
        entry.standard = standard;
        std::optional<std::string> file = bsexp::sexp_string_by_key(form, "file");
        if (!file || file->empty()) {
            continue;
        }
        entry.file = std::move(*file);
        const SexpRef screens = bsexp::sexp_find_list(form, "screens");
        for (SexpRef screen = bsexp::sexp_nth_child(screens, 1); bsexp::sexp_node_valid(screen);
             screen = bsexp::sexp_next_sibling(screen)) {
            entry.screens.emplace_back(bsexp::sexp_node_text(screen));
        }
        images.push_back(std::move(entry));
    }
    return true;
}
