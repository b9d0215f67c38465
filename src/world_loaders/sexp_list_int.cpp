/*
 * Finds the row's list by key and parses element i + 1, because element 0 is the key itself.
 */
#include "world_loaders/sexp_list_int.h"

#include "world_loaders/table_fields.h"

std::int32_t sexp_list_int(bsexp::SexpRef row, std::string_view key, std::uint32_t i)
{
    const bsexp::SexpRef list = bsexp::sexp_find_list(row, key);
    if (bsexp::sexp_node_invalid(list)) {
        return 0;
    }
    return parse_table_int(bsexp::sexp_node_text(bsexp::sexp_nth_child(list, i + 1)));
}
