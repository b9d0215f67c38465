#pragma once

// Quoting outside input in a message: a refused word may be megabytes long.

#include <cstddef>
#include <string>
#include <string_view>

namespace bsexp {

inline constexpr std::size_t kMessageQuoteMax = 80;

// text itself when it is at most kMessageQuoteMax bytes, else its first
// kMessageQuoteMax bytes and "...".
std::string cut_for_message(std::string_view text);

} // namespace bsexp
