#pragma once

// The s-expression parser.
//
// Grammar: lists in parentheses, quoted strings with the escapes \" \\ \n \r \t
// (a backslash before any other byte gives that byte), bare atoms, and line
// comments from ';' or '#' (where a value could start) to the next line feed.
// Whitespace is the bytes 9 to 13 and 32.
//
// A syntax error stops the parse: the document's ok is false and errors holds one
// record with one of the messages below, its 1-based line and its 1-based column
// (in bytes). Nothing throws for bad input.

#include <cstdint>
#include <string>
#include <string_view>

#include "sexp/sexp_document.h"

namespace bsexp {

// Error messages, the complete set.
inline constexpr std::string_view kSexpErrUnexpectedClose = "unexpected ')'";         // at the ')'
inline constexpr std::string_view kSexpErrMissingClose = "missing closing ')'";       // at the list's '('
inline constexpr std::string_view kSexpErrUnterminatedString = "unterminated string"; // at the opening quote
// Limits of this implementation, beyond the syntax errors above.
inline constexpr std::string_view kSexpErrTooDeep =
    "nesting too deep"; // at the '(' that opens list kSexpMaxDepth + 1
inline constexpr std::string_view kSexpErrTooLong = "text too long"; // at line 1, column 1

// Lists may nest this deep; the '(' that would open one more fails with
// "nesting too deep". The parse is iterative, so the limit is not about the stack.
inline constexpr std::uint32_t kSexpMaxDepth = 1024;

// Texts of this many bytes or more (4 GiB, beyond the 32-bit offsets) are refused
// with "text too long"; the document then has storage (holding the text) and no nodes.
inline constexpr std::uint64_t kSexpMaxTextBytes = 0x100000000ull;

// Parses a text moved in; the string becomes the storage's text without a copy.
SexpDocument sexp_parse(std::string text);

// Copies the text into a new string and parses it as sexp_parse does.
SexpDocument sexp_parse_text(std::string_view text);

namespace detail {
// sexp_parse with a smaller text limit, so the "text too long" path can be tested.
SexpDocument sexp_parse_limited(std::string text, std::uint64_t max_text_bytes);
// Number of nodes the parser reserves for a text.
std::size_t sexp_node_estimate(std::string_view text);
} // namespace detail

} // namespace bsexp
