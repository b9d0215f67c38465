#pragma once

// Quoting for writers of s-expression text.

#include <string>
#include <string_view>

namespace bsexp {

// The text in double quotes, with tab, line feed, carriage return, double quote and
// backslash written as \t \n \r \" \\; every other byte (other control bytes, zero,
// bytes of 128 and above) unchanged. Parsing the result gives one string node whose
// bytes are exactly the text.
std::string sexp_quote_string(std::string_view text);

// Appends the quoted form of text to out (same bytes as sexp_quote_string).
void sexp_append_quoted(std::string& out, std::string_view text);

} // namespace bsexp
