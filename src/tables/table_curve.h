#pragma once

#include <string_view>

#include "sexp/sexp.h"
#include "tables/table_curve_rule.h"

// The one reader of a table curve; the rule says which lists count and how numbers read.

// What a key list held.
enum class TableCurveForm {
    kNone,  // nothing the rule takes: the rule's fallback curve
    kPlain, // a plain value, read as the base
    kList,  // a curve list
};

// Reads the value after the head of key_list into curve (first reset to the rule's
// fallback). An invalid key_list reads as kNone.
template <typename Curve>
TableCurveForm read_table_curve(bsexp::SexpRef key_list, const TableCurveRule<Curve>& rule, Curve& curve)
{
    curve = rule.fallback;
    const bsexp::SexpRef value = bsexp::sexp_nth_child(key_list, 1);
    if (!bsexp::sexp_is_list(value)) {
        if (!rule.plain_base || !bsexp::sexp_node_valid(value)) {
            return TableCurveForm::kNone;
        }
        curve.base = rule.value(value);
        return TableCurveForm::kPlain;
    }
    if (bsexp::sexp_child_count(value) < rule.min_children ||
        (!rule.head.empty() && !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(value), rule.head))) {
        return TableCurveForm::kNone;
    }
    curve.base = rule.value(bsexp::sexp_nth_child(value, 1));
    curve.at_mid = rule.value(bsexp::sexp_nth_child(value, 2));
    curve.at_max = rule.value(bsexp::sexp_nth_child(value, 3));
    curve.mid = rule.integer(bsexp::sexp_nth_child(value, 4));
    curve.negative = rule.integer(bsexp::sexp_nth_child(value, 5));
    return TableCurveForm::kList;
}

// The curve under the row's child list named key, as read_table_curve.
template <typename Curve>
Curve read_row_curve(bsexp::SexpRef row, std::string_view key, const TableCurveRule<Curve>& rule)
{
    Curve curve;
    read_table_curve(bsexp::sexp_find_list(row, key), rule, curve);
    return curve;
}
