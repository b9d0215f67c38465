#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sexp/sexp.h"

// Readers shared by the tables kept as files in the data folder: one top-level list
// per row, headed by the row kind's bare atom, values after keys.

// Calls fn(form) for every top-level list whose head is the bare atom `word`.
template <typename Fn>
void for_each_table_row(const bsexp::SexpDocument& doc, std::string_view word, Fn&& fn)
{
    const uint32_t count = bsexp::sexp_top_form_count(doc);
    for (uint32_t i = 0; i < count; ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (bsexp::sexp_is_list(form) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), word)) {
            fn(form);
        }
    }
}

// A node's text as an integer with the base taken from its prefix (0x hexadecimal, a
// leading 0 octal, else decimal), up to the first byte that does not fit; 0 for a
// list, a missing node or text without a number. Callers cut it to their field.
int64_t table_node_int(bsexp::SexpRef node);
// Value k after the key, as table_node_int.
int64_t table_int(bsexp::SexpRef row, std::string_view key, uint32_t k = 0);
// Value k after the key as table_int, cut to the width of the row field it fills.
template <typename Int>
Int table_int_as(bsexp::SexpRef row, std::string_view key, uint32_t k = 0)
{
    return static_cast<Int>(table_int(row, key, k));
}
// Value k after the key as decimal floating-point text; 0 when missing.
float table_float(bsexp::SexpRef row, std::string_view key, uint32_t k = 0);
// The value after the key as a string's text or an atom's; empty when missing or nil.
std::string table_string(bsexp::SexpRef row, std::string_view key);

// Grows a list with default rows so that `id` (0 or more) can be stored.
template <typename Row>
Row& table_row_at(std::vector<Row>& table, int32_t id, const Row& fill = Row{})
{
    if (size_t(id) >= table.size()) {
        table.resize(size_t(id) + 1, fill);
    }
    return table[size_t(id)];
}
