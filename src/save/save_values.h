#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sexp/sexp_ref.h"

// The story save's value readers. Each finds its key's list in a form wherever it
// stands, returns false at its first failure and writes its message only while the
// error text is still empty, so the first failure of a read is the one reported.
// Numbers are whole atoms of the prefixed integer rule; fields keep their low bits.

// (key N) into 32, 8 and 8 bits; "missing (key)" when the list is absent.
bool read_keyed_i32(std::string& error, bsexp::SexpRef form, std::string_view key, std::int32_t& out);
bool read_keyed_u8(std::string& error, bsexp::SexpRef form, std::string_view key, std::uint8_t& out);
bool read_keyed_i8(std::string& error, bsexp::SexpRef form, std::string_view key, std::int8_t& out);
// (key true) or (key false) into 1 or 0; "missing (key true|false)" otherwise.
bool read_keyed_bool(std::string& error, bsexp::SexpRef form, std::string_view key, std::uint8_t& out);

// (key V1 .. Vd) into count places: each set to `fill`, then to Vi where it exists.
// "missing (key ...)" when absent; "(key) has d values" when d > count, or d < count
// with `exact`.
bool read_keyed_i32_list(std::string& error, bsexp::SexpRef form, std::string_view key, std::int32_t* out,
                         std::size_t count, std::int32_t fill, bool exact);
bool read_keyed_u8_list(std::string& error, bsexp::SexpRef form, std::string_view key, std::uint8_t* out,
                        std::size_t count, std::uint8_t fill, bool exact);
// The 64-bit twin, for the destruction values.
bool read_keyed_numbers64(std::string& error, bsexp::SexpRef form, std::string_view key, std::int64_t* out,
                          std::size_t count, std::int64_t fill, bool exact);

// (name C1 .. Cd), d at most 9, into nine codes, -1 after the last.
bool read_name_codes(std::string& error, bsexp::SexpRef form, std::int16_t* codes);
// (key e ..): every entry 0, then entry I 1 for a bare I and V for an (I V) pair.
bool read_owned_table(std::string& error, bsexp::SexpRef form, std::string_view key, std::uint8_t* table,
                      std::size_t n);
// "name N out of range" unless 0 <= value < bound.
bool check_index(std::string& error, std::int64_t value, std::int64_t bound, std::string_view name);

// A word of the table gives its position; otherwise the whole text as strtol with base 0
// reads it (low 32 bits); else "unknown word: " + the text (nothing after it for a
// missing element, the text of a list is empty).
bool read_word_of(std::string& error, bsexp::SexpRef element, const std::string_view* words, std::size_t n,
                  std::int32_t& out);
bool read_word_of_two(std::string& error, bsexp::SexpRef element, const std::string_view (&words)[2],
                      std::int32_t& out);
bool read_word_of_three(std::string& error, bsexp::SexpRef element, const std::string_view (&words)[3],
                        std::int32_t& out);

// The whole text as strtol with base 0 reads it, low 32 bits; false for empty text
// or text left over.
bool save_whole_strtol(std::string_view text, std::int32_t& out);

// Sets the error text unless an earlier failure already did; always false.
bool save_fail(std::string& error, std::string_view message);
