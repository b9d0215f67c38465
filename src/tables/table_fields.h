#pragma once

#include <cstdint>
#include <string_view>

#include "sexp/sexp.h"
#include "world/data/battle_tune_curve.h"

// Readers of one field of a battle table row (key value ...) in the simulation's 16.16
// form. A missing key, a key without a value or text that is no number never fails: it
// reads the default. Integers read through table_int (tables/table_row_reader.h).

// strtof rules (the decimal separator is always a point), then 16.16.
std::int32_t read_row_fixed(bsexp::SexpRef row, std::string_view key);
// A key list (key (curve base at_mid at_max mid negative)); anything else gives the
// default curve.
BattleTuneCurve read_curve(bsexp::SexpRef key_list);
// read_curve of the row's child list named key.
BattleTuneCurve read_row_curve(bsexp::SexpRef row, std::string_view key);

// The same number rules on bare text, for the table readers' tests and callers; the
// integer as table_text_int, keeping the low 32 bits.
std::int32_t parse_table_int(std::string_view text);
std::int32_t parse_table_fixed(std::string_view text);
// strtof rules in the "C" locale; empty text gives 0.
float parse_table_float(std::string_view text);
