#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sexp/sexp.h"

struct PackFile;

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

// Loads "tables/" + file from the pack and calls visit as above, in file order. False
// with the pack's message when the entry is missing or does not parse.
bool for_each_table_row(const PackFile& pack, std::string_view file, std::string_view word,
                        std::string& error, const std::function<void(bsexp::SexpRef)>& visit);

// Text as an integer by the C library's base-0 rules: leading white space skipped, an
// optional sign, the base taken from the prefix (0x hexadecimal, a leading 0 octal,
// else decimal), up to the first byte that does not fit, saturating at the 64-bit
// limits; 0 for text without a number. Callers cut it to their field.
int64_t table_text_int(std::string_view text);
template <typename Int>
Int table_text_int_as(std::string_view text)
{
    return static_cast<Int>(table_text_int(text));
}
// A node's text as table_text_int; 0 for a list or a missing node.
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

// The child lists of one row under the keys a reader takes (distinct names), found in
// one walk of its children instead of one search a key: lists[i] is what
// sexp_find_list(row, keys[i]) finds, the earliest child list headed by the bare atom
// keys[i], or an invalid handle. The walk ends once every key is found.
void table_row_lists(bsexp::SexpRef row, std::span<const std::string_view> keys,
                     std::span<bsexp::SexpRef> lists);
template <std::size_t N>
std::array<bsexp::SexpRef, N> table_row_lists(bsexp::SexpRef row, const std::array<std::string_view, N>& keys)
{
    std::array<bsexp::SexpRef, N> lists;
    table_row_lists(row, keys, lists);
    return lists;
}
// The one key's list, as sexp_find_list finds it; the walk stops at the match.
bsexp::SexpRef table_row_list(bsexp::SexpRef row, std::string_view key);

// The readers above on a key list found already: value k after its head.
inline int64_t table_list_int(bsexp::SexpRef list, uint32_t k = 0)
{
    return table_node_int(bsexp::sexp_nth_value(list, k));
}
template <typename Int>
Int table_list_int_as(bsexp::SexpRef list, uint32_t k = 0)
{
    return static_cast<Int>(table_list_int(list, k));
}
// Values 0, 1, ... of the list into every element of out, as table_list_int_as reads them.
template <typename Ints>
void table_list_ints(bsexp::SexpRef list, Ints& out)
{
    bsexp::SexpRef value = bsexp::sexp_nth_value(list, 0);
    for (auto& element : out) {
        element = static_cast<std::remove_reference_t<decltype(element)>>(table_node_int(value));
        value = bsexp::sexp_next_sibling(value);
    }
}
// Value 0 of a key list by the keyed readers' exact decimal rule, as sexp_int_by_key reads it.
inline std::optional<int32_t> table_list_exact_int(bsexp::SexpRef list)
{
    return bsexp::sexp_int_value(bsexp::sexp_nth_value(list, 0));
}
float table_list_float(bsexp::SexpRef list, uint32_t k = 0);
std::string table_list_string(bsexp::SexpRef list);

// Grows a list with default rows so that `id` (0 or more) can be stored.
template <typename Row>
Row& table_row_at(std::vector<Row>& table, int32_t id, const Row& fill = Row{})
{
    if (size_t(id) >= table.size()) {
        table.resize(size_t(id) + 1, fill);
    }
    return table[size_t(id)];
}
