/*
 * Looks for the first rand-table form in the core pack's entry and copies its numbers into a
 * single static table that readers share by reference. Everything that can fail comes before the
 * first write, which keeps earlier values intact on failure.
 */
#include "tables/rand_table_load.h"

#include "packs/pack_sexp_entry.h"
#include "sexp/sexp.h"
#include "sexp/sexp_number_text.h"

namespace {

RandTable& table_storage()
{
    static RandTable table;
    return table;
}

} // namespace

const RandTable& rand_table()
{
    return table_storage();
}

bool load_rand_table(const PackFile& core, std::string& error)
{
    bsexp::SexpDocument doc;
    if (!pack_load_sexp_entry(core, "tables/rand_table.sexp", doc, error)) {
        return false;
    }
    bsexp::SexpRef list;
    bool found = false;
    const uint32_t count = bsexp::sexp_top_form_count(doc);
    for (uint32_t i = 0; i < count && !found; ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (bsexp::sexp_is_list(form) &&
            bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "rand-table")) {
            list = form;
            found = true;
        }
    }
    if (!found) {
        error = "rand_table.sexp: no rand-table (gs_extract --only stage-props)";
        return false;
    }
    // The form's head symbol counts as a child too, so 2047 values make 2048 children.
    if (bsexp::sexp_child_count(list) != uint32_t(kRandTableSize) + 1) {
        error = "rand_table.sexp: not 0x7FF values";
        return false;
    }
    RandTable& table = table_storage();
    bsexp::SexpRef value = bsexp::sexp_second_child(list);
    for (int k = 0; k < kRandTableSize; ++k) {
        int32_t number = 0;
        // A nested list in a value's place still takes up an index and stores 0.
        if (bsexp::sexp_node_kind(value) != bsexp::kSexpList) {
            // Keeps the low 32 bits: a parsed 4294967295 is stored as -1.
            number = int32_t(uint32_t(uint64_t(leading_int_auto_base(bsexp::sexp_node_text(value)))));
        }
        table.values[size_t(k)] = number;
        value = bsexp::sexp_next_sibling(value);
    }
    return true;
}
