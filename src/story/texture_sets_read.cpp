/*
 * Reads the texture sets of manifest.sexp into the catalogue. read_texture_sets walks the
 * top-level forms and hands those headed texture-set to read_set_form, which builds one TextureSet
 * and stores it under its asset id.
 */
#include "story/image_catalogue.h"

#include "sexp/sexp.h"
#include "story/auto_base_number.h"

namespace {

using bsexp::SexpRef;

// A second form with the same asset id replaces the earlier set whole, and a form without one
// lands under -1.
void read_set_form(TextureSets& sets, SexpRef form, const std::string& data_folder)
{
    TextureSet set;
    set.first_slot = auto_base_int32(bsexp::sexp_value_by_key(form, "slots", 0));
    const std::string base =
        data_folder + "/" + std::string(bsexp::sexp_text_by_key(form, "dir").value_or(""));
    for (bsexp::SexpIter it = bsexp::sexp_children_begin(form), end = bsexp::sexp_iter_end(it);
         bsexp::sexp_iter_not_equal(it, end); bsexp::sexp_iter_next(it)) {
        const SexpRef child = bsexp::sexp_iter_deref(it);
        if (!bsexp::sexp_is_list(child) ||
            !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(child), "texture")) {
            continue;
        }
        const std::optional<std::int32_t> index = bsexp::sexp_int_by_key(child, "index");
        // The upper bound also limits how far a single index can grow files.
        if (!index || *index < 0 || *index > kCatalogueMaxIndex) {
            continue;
        }
        const std::size_t at = std::size_t(*index);
        // Indexes may come in any order: index 3 first makes four entries, with 0 to 2 left as
        // empty paths.
        if (at >= set.files.size()) {
            set.files.resize(at + 1);
        }
        set.files[at] = base + "/" + std::string(bsexp::sexp_text_by_key(child, "file").value_or(""));
    }
    sets[bsexp::sexp_int_by_key(form, "asset").value_or(-1)] = std::move(set);
}

} // namespace

bool read_texture_sets(ImageCatalogue& catalogue, const std::string& data_folder, std::string& error)
{
    bsexp::SexpDocument doc;
    // A failed read returns before the catalogue is touched.
    if (!bsexp::read_sexp_file(data_folder + "/manifest.sexp", doc, error)) {
        return false;
    }
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        if (bsexp::sexp_is_list(form) &&
            bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "texture-set")) {
            read_set_form(catalogue.texture_sets, form, data_folder);
        }
    }
    return true;
}
