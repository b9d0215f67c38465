/*
 * Reads typed values out of a parsed save form: single numbers, lists, booleans, ownership tables
 * and words that stand for indices. The typed number readers are thin calls into two templates,
 * which find a list by its head and narrow 64-bit numbers to the field's type. The form readers
 * return false on failure, with the reason passed through the shared error string, so a caller can
 * chain them and stop at the first false. A list that fails part way can leave its output partly
 * written.
 */
#include "save/save_values.h"

#include <cerrno>
#include <cstdlib>

#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

namespace {

std::string missing(std::string_view key, std::string_view tail)
{
    std::string m = "missing (";
    m += key;
    m += tail;
    return m;
}

// Keeps just the low bits that fit the field, with no range check: 300 read into an unsigned byte
// becomes 44. The output is untouched when the key is missing or its value is no number.
template <class Field>
bool read_keyed_low_bits(std::string& error, bsexp::SexpRef form, std::string_view key, Field& out)
{
    const bsexp::SexpRef list = bsexp::sexp_find_list(form, key);
    if (!bsexp::sexp_node_valid(list))
        return save_fail(error, missing(key, ")"));
    std::int64_t value = 0;
    if (!bsexp::sexp_read_number(error, bsexp::sexp_nth_value(list, 0), value))
        return false;
    out = static_cast<Field>(value);
    return true;
}

template <class Field>
bool read_keyed_list(std::string& error, bsexp::SexpRef form, std::string_view key, Field* out,
                     std::size_t count, Field fill, bool exact)
{
    const bsexp::SexpRef list = bsexp::sexp_find_list(form, key);
    if (!bsexp::sexp_node_valid(list))
        return save_fail(error, missing(key, " ...)"));
    // The head symbol is a child too, so it is taken off to count the values.
    const std::size_t d = bsexp::sexp_child_count(list) - 1;
    // Too many values are refused before anything is written, so the output can't be overrun. Too
    // few are an error only when exact is set.
    if (d > count || (exact && d < count)) {
        std::string m = "(";
        m += key;
        m += ") has " + std::to_string(d) + " values";
        return save_fail(error, m);
    }
    bsexp::SexpRef value = bsexp::sexp_nth_value(list, 0);
    for (std::size_t i = 0; i < count; ++i) {
        // Filling first covers the tail of a short list: count 4, fill -1 and values 5 7 give 5,
        // 7, -1, -1. If a number can't be read, its own entry is left holding the fill.
        out[i] = fill;
        if (i < d) {
            std::int64_t v = 0;
            if (!bsexp::sexp_read_number(error, value, v))
                return false;
            out[i] = static_cast<Field>(v);
            value = bsexp::sexp_next_sibling(value);
        }
    }
    return true;
}

} // namespace

// Base 0 lets the text choose its radix, so "0x10" gives 16 and "010" gives 8. On failure the
// output is unchanged and no error text is set; that is left to the caller.
bool save_whole_strtol(std::string_view text, std::int32_t& out)
{
    if (text.empty())
        return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(copy.c_str(), &end, 0);
    // The whole text must be consumed, so "12a" fails, as does text with no digits.
    if (end != copy.c_str() + copy.size())
        return false;
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned long>(value)));
    return true;
}

// Keeps the first reason: a message already in the string is not replaced, so callers should start
// with an empty one. The constant false lets a reader report and return in one statement.
bool save_fail(std::string& error, std::string_view message)
{
    if (error.empty())
        error = message;
    return false;
}

bool read_keyed_i32(std::string& error, bsexp::SexpRef form, std::string_view key, std::int32_t& out)
{
    return read_keyed_low_bits(error, form, key, out);
}

bool read_keyed_u8(std::string& error, bsexp::SexpRef form, std::string_view key, std::uint8_t& out)
{
    return read_keyed_low_bits(error, form, key, out);
}

bool read_keyed_i8(std::string& error, bsexp::SexpRef form, std::string_view key, std::int8_t& out)
{
    return read_keyed_low_bits(error, form, key, out);
}

// Takes just the two symbols, not 0 or 1. An absent key and a wrong value end in the same message,
// and the output stays as it was.
bool read_keyed_bool(std::string& error, bsexp::SexpRef form, std::string_view key, std::uint8_t& out)
{
    const bsexp::SexpRef value = bsexp::sexp_value_by_key(form, key, 0);
    if (bsexp::sexp_symbol_equals(value, "true")) {
        out = 1;
        return true;
    }
    if (bsexp::sexp_symbol_equals(value, "false")) {
        out = 0;
        return true;
    }
    return save_fail(error, missing(key, " true|false)"));
}

bool read_keyed_i32_list(std::string& error, bsexp::SexpRef form, std::string_view key, std::int32_t* out,
                         std::size_t count, std::int32_t fill, bool exact)
{
    return read_keyed_list(error, form, key, out, count, fill, exact);
}

bool read_keyed_u8_list(std::string& error, bsexp::SexpRef form, std::string_view key, std::uint8_t* out,
                        std::size_t count, std::uint8_t fill, bool exact)
{
    return read_keyed_list(error, form, key, out, count, fill, exact);
}

bool read_keyed_numbers64(std::string& error, bsexp::SexpRef form, std::string_view key, std::int64_t* out,
                          std::size_t count, std::int64_t fill, bool exact)
{
    return read_keyed_list(error, form, key, out, count, fill, exact);
}

// The caller's array must have room for nine codes. A shorter name is padded with -1, so three
// codes are followed by six -1 entries.
bool read_name_codes(std::string& error, bsexp::SexpRef form, std::int16_t* codes)
{
    constexpr std::size_t kCodes = 9;
    const bsexp::SexpRef list = bsexp::sexp_find_list(form, "name");
    if (!bsexp::sexp_node_valid(list))
        return save_fail(error, "missing (name ...)");
    const std::size_t d = bsexp::sexp_child_count(list) - 1;
    if (d > kCodes)
        return save_fail(error, "(name) has " + std::to_string(d) + " values");
    bsexp::SexpRef value = bsexp::sexp_nth_value(list, 0);
    for (std::size_t i = 0; i < d; ++i) {
        std::int64_t v = 0;
        if (!bsexp::sexp_read_number(error, value, v))
            return false;
        codes[i] = static_cast<std::int16_t>(v);
        value = bsexp::sexp_next_sibling(value);
    }
    for (std::size_t i = d; i < kCodes; ++i)
        codes[i] = -1;
    return true;
}

bool read_owned_table(std::string& error, bsexp::SexpRef form, std::string_view key, std::uint8_t* table,
                      std::size_t n)
{
    const bsexp::SexpRef list = bsexp::sexp_find_list(form, key);
    if (!bsexp::sexp_node_valid(list))
        return save_fail(error, missing(key, ")"));
    // Cleared once the list is known to exist, so a missing key leaves the old table alone while
    // an empty list empties it.
    for (std::size_t i = 0; i < n; ++i)
        table[i] = 0;
    for (bsexp::SexpRef e = bsexp::sexp_nth_value(list, 0); bsexp::sexp_node_valid(e);
         e = bsexp::sexp_next_sibling(e)) {
        std::int64_t index = 0;
        // A bare index means one owned and a two-element list gives index and count: values 3 (5
        // 2) set entry 3 to 1 and entry 5 to 2. A repeated index takes its last count.
        std::int64_t count = 1;
        if (bsexp::sexp_is_list(e)) {
            if (bsexp::sexp_child_count(e) != 2)
                return save_fail(error, std::string(bsexp::kSexpErrExpectedNumber));
            if (!bsexp::sexp_read_number(error, bsexp::sexp_nth_child(e, 0), index) ||
                !check_index(error, index, std::int64_t(n), key) ||
                !bsexp::sexp_read_number(error, bsexp::sexp_nth_child(e, 1), count))
                return false;
        } else if (!bsexp::sexp_read_number(error, e, index) ||
                   !check_index(error, index, std::int64_t(n), key)) {
            return false;
        }
        table[index] = static_cast<std::uint8_t>(count);
    }
    return true;
}

// The bound is exclusive: with 8, the values 0 to 7 pass while 8 and -1 fail.
bool check_index(std::string& error, std::int64_t value, std::int64_t bound, std::string_view name)
{
    if (value >= 0 && value < bound)
        return true;
    std::string m(name);
    m += ' ';
    m += std::to_string(value);
    m += " out of range";
    return save_fail(error, m);
}

bool read_word_of(std::string& error, bsexp::SexpRef element, const std::string_view* words, std::size_t n,
                  std::int32_t& out)
{
    const std::string_view text = bsexp::sexp_node_text(element);
    if (bsexp::sexp_node_valid(element) && !bsexp::sexp_is_list(element)) {
        for (std::size_t i = 0; i < n; ++i) {
            if (text == words[i]) {
                out = static_cast<std::int32_t>(i);
                return true;
            }
        }
        // Text matching no word may still be a plain number, which is stored as it stands and not
        // limited to below n.
        if (save_whole_strtol(text, out))
            return true;
    }
    return save_fail(error, "unknown word: " + std::string(text));
}

bool read_word_of_two(std::string& error, bsexp::SexpRef element, const std::string_view (&words)[2],
                      std::int32_t& out)
{
    return read_word_of(error, element, words, 2, out);
}

bool read_word_of_three(std::string& error, bsexp::SexpRef element, const std::string_view (&words)[3],
                        std::int32_t& out)
{
    return read_word_of(error, element, words, 3, out);
}
