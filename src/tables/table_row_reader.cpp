#include "tables/table_row_reader.h"

#include "sexp/sexp_number_text.h"

int64_t table_node_int(bsexp::SexpRef node)
{
    return leading_int_auto_base(bsexp::sexp_node_text(node));
}

int64_t table_int(bsexp::SexpRef row, std::string_view key, uint32_t k)
{
    return table_node_int(bsexp::sexp_value_by_key(row, key, k));
}

float table_float(bsexp::SexpRef row, std::string_view key, uint32_t k)
{
    return leading_float(bsexp::sexp_node_text(bsexp::sexp_value_by_key(row, key, k)));
}

std::string table_string(bsexp::SexpRef row, std::string_view key)
{
    const bsexp::SexpRef value = bsexp::sexp_value_by_key(row, key, 0);
    if (bsexp::sexp_symbol_equals(value, "nil")) {
        return {};
    }
    return std::string(bsexp::sexp_node_text(value));
}
