#pragma once

// One token of sexp_tokenize.

#include <cstdint>
#include <string>

namespace bsexp {

// Values of SexpToken::kind.
inline constexpr std::uint8_t kTokenOpen = 0;   // "("
inline constexpr std::uint8_t kTokenClose = 1;  // ")"
inline constexpr std::uint8_t kTokenAtom = 2;   // an atom's bytes
inline constexpr std::uint8_t kTokenString = 3; // a string's unescaped bytes

struct SexpToken {
    std::uint8_t kind = kTokenAtom;
    std::string text;
    std::int32_t line = 1;   // 1-based line of the first byte (a string's opening quote)
    std::int32_t column = 1; // 1-based column of that byte, in bytes

    friend bool operator==(const SexpToken&, const SexpToken&) = default;
};

} // namespace bsexp
