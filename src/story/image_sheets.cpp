/*
 * Loads the sheet images from ui/images.sexp, then calls the portrait and texture-set readers, so
 * one call fills the catalogue. An image form is stored at the index its id gives, and ids that no
 * form names keep a default entry with slot and asset -1.
 */
#include "story/image_catalogue.h"

#include "sexp/sexp.h"
#include "story/auto_base_number.h"

namespace {

using bsexp::SexpRef;

// Top-level lists of a document headed by the atom head, in order.
template <typename Visit>
void for_each_form(const bsexp::SexpDocument& doc, std::string_view head, Visit visit)
{
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        if (bsexp::sexp_is_list(form) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), head)) {
            visit(form);
        }
    }
}

void read_image_form(ImageCatalogue& catalogue, SexpRef form)
{
    const std::optional<std::int32_t> id = bsexp::sexp_int_by_key(form, "id");
    // A form with a missing or out-of-range id is dropped without an error, and reading goes on.
    if (!id || *id < 0 || *id > kCatalogueMaxIndex) {
        return;
    }
    const std::size_t at = std::size_t(*id);
    // Ids may come in any order: id 7 in an empty list makes eight entries. A later form with the
    // same id overwrites the earlier one.
    if (at >= catalogue.images.size()) {
        catalogue.images.resize(at + 1);
    }
    SheetImage& image = catalogue.images[at];
    image.slot = bsexp::sexp_int_by_key(form, "slot").value_or(-1);
    image.asset = bsexp::sexp_int_by_key(form, "asset").value_or(-1);
    for (std::uint32_t k = 0; k < image.rect.size(); ++k) {
        image.rect[k] = float(auto_base_int32(bsexp::sexp_value_by_key(form, "rect", k)));
    }
    for (std::uint32_t k = 0; k < image.sheet.size(); ++k) {
        image.sheet[k] = float(auto_base_int32(bsexp::sexp_value_by_key(form, "sheet", k)));
    }
}

} // namespace

bool read_image_sheets(ImageCatalogue& catalogue, const std::string& data_folder, std::string& error)
{
    bsexp::SexpDocument doc;
    if (!bsexp::read_sexp_file(data_folder + "/ui/images.sexp", doc, error)) {
        return false;
    }
    for_each_form(doc, "image", [&](SexpRef form) { read_image_form(catalogue, form); });
    // The && stops at the first failure, and images already stored stay in the catalogue.
    return read_portraits(catalogue, data_folder, error) && read_texture_sets(catalogue, data_folder, error);
}
