/*
 * Turns battle table text into integers, floats and 16.16 fixed-point numbers. Row lookups fetch
 * the first value after a key and pass its text to the bare-text parsers, which the curve rule's
 * callbacks share.
 */
#include "tables/table_fields.h"

#include <locale.h>
#include <stdlib.h>

#include <string>

#include "tables/table_row_reader.h"
#include "world/fixed/fixed_point.h"

namespace {

// The "C" locale, so that a player's locale never changes how a table reads.
locale_t c_locale()
{
    // Built once, on first use, and kept for the rest of the run.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bsexp::SexpRef first_value(bsexp::SexpRef row, std::string_view key)
{
    return bsexp::sexp_nth_child(bsexp::sexp_find_list(row, key), 1);
}

float parse_float(std::string_view text)
{
    // The view need not end in a null byte, which strtof_l requires, hence the copy.
    const std::string s(text);
    return strtof_l(s.c_str(), nullptr, c_locale());
}

} // namespace

std::int32_t parse_table_int(std::string_view text)
{
    return table_text_int_as<std::int32_t>(text);
}

std::int32_t parse_table_fixed(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    return fixed::table_number_to_fixed(parse_float(text));
}

float parse_table_float(std::string_view text)
{
    return text.empty() ? 0.0f : parse_float(text);
}

std::int32_t read_row_fixed(bsexp::SexpRef row, std::string_view key)
{
    return parse_table_fixed(bsexp::sexp_node_text(first_value(row, key)));
}

// With (key (curve 1.5 2)), base becomes 98304 and at_mid 131072, while the absent values read as
// 0.
constinit const TableCurveRule<BattleTuneCurve> kBattleCurveRule = {
    .fallback = BattleTuneCurve{},
    .min_children = 0,
    .head = "curve",
    .plain_base = false,
    .value = [](bsexp::SexpRef node) { return parse_table_fixed(bsexp::sexp_node_text(node)); },
    .integer = [](bsexp::SexpRef node) { return parse_table_int(bsexp::sexp_node_text(node)); },
};
