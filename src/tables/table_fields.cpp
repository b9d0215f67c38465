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
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bsexp::SexpRef first_value(bsexp::SexpRef row, std::string_view key)
{
    return bsexp::sexp_nth_child(bsexp::sexp_find_list(row, key), 1);
}

float parse_float(std::string_view text)
{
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

BattleTuneCurve read_curve(bsexp::SexpRef key_list)
{
    BattleTuneCurve curve;
    const bsexp::SexpRef list = bsexp::sexp_nth_child(key_list, 1);
    if (!bsexp::sexp_is_list(list) || !bsexp::sexp_symbol_equals(bsexp::sexp_nth_child(list, 0), "curve")) {
        return curve;
    }
    curve.base = parse_table_fixed(bsexp::sexp_node_text(bsexp::sexp_nth_child(list, 1)));
    curve.at_mid = parse_table_fixed(bsexp::sexp_node_text(bsexp::sexp_nth_child(list, 2)));
    curve.at_max = parse_table_fixed(bsexp::sexp_node_text(bsexp::sexp_nth_child(list, 3)));
    curve.mid = parse_table_int(bsexp::sexp_node_text(bsexp::sexp_nth_child(list, 4)));
    curve.negative = parse_table_int(bsexp::sexp_node_text(bsexp::sexp_nth_child(list, 5)));
    return curve;
}

BattleTuneCurve read_row_curve(bsexp::SexpRef row, std::string_view key)
{
    return read_curve(bsexp::sexp_find_list(row, key));
}
