#include "tables/table_row_reader.h"

#include "packs/pack_sexp_entry.h"
#include "sexp/sexp_number_text.h"

bool for_each_table_row(const PackFile& pack, std::string_view file, std::string_view word,
                        std::string& error, const std::function<void(bsexp::SexpRef)>& visit)
{
    bsexp::SexpDocument doc;
    if (!pack_load_sexp_entry(pack, "tables/" + std::string(file), doc, error)) {
        return false;
    }
    for_each_table_row(doc, word, visit);
    return true;
}

int64_t table_text_int(std::string_view text)
{
    const size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos) {
        return 0;
    }
    return leading_int_auto_base(text.substr(start));
}

int64_t table_node_int(bsexp::SexpRef node)
{
    return table_text_int(bsexp::sexp_node_text(node));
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
