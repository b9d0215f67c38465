/*
 * Opens one table of a pack and hands the visitor its top-level lists headed by row_kind, in file
 * order. Other forms are skipped, and finding no match still counts as success; only a failed load
 * returns false.
 */
#include "world_loaders/table_rows.h"

#include "packs/pack_sexp_entry.h"

bool for_each_table_row(const PackFile& pack, std::string_view file, std::string_view row_kind,
                        std::string& error, const std::function<void(bsexp::SexpRef)>& visit)
{
    bsexp::SexpDocument doc;
    const std::string name = "tables/" + std::string(file);
    if (!pack_load_sexp_entry(pack, name, doc, error)) {
        return false;
    }
    const std::uint32_t count = bsexp::sexp_top_form_count(doc);
    for (std::uint32_t i = 0; i < count; ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (bsexp::sexp_is_list(form) &&
            bsexp::sexp_symbol_equals(bsexp::sexp_nth_child(form, 0), row_kind)) {
            visit(form);
        }
    }
    return true;
}
