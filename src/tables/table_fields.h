#pragma once

#include <cstdint>
#include <string_view>

#include "sexp/sexp.h"
#include "tables/table_curve_rule.h"
#include "world/data/battle_tune_curve.h"

// Readers of one field of a battle table row (key value ...) in the simulation's 16.16
// form. A missing key, a key without a value or text that is no number never fails: it
// reads the default. Integers read through table_int (tables/table_row_reader.h).

// strtof rules (the decimal separator is always a point), then 16.16.
std::int32_t read_row_fixed(bsexp::SexpRef row, std::string_view key);
// The battle tables' curve rule: a list headed by the bare atom curve, of any length;
// values by parse_table_fixed, mid and negative by parse_table_int, each missing value
// 0 (so a list without a fifth value has negative 0). Anything else gives the default
// curve.
extern const TableCurveRule<BattleTuneCurve> kBattleCurveRule;

// The same number rules on bare text, for the table readers' tests and callers; the
// integer as table_text_int, keeping the low 32 bits.
std::int32_t parse_table_int(std::string_view text);
std::int32_t parse_table_fixed(std::string_view text);
// strtof rules in the "C" locale; empty text gives 0.
float parse_table_float(std::string_view text);
