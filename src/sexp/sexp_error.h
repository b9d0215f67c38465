#pragma once

// One parse error record.

#include <cstdint>
#include <string>

namespace bsexp {

struct SexpError {
    std::int32_t code = 1;   // always 1
    std::string message;     // one of the parser's texts (sexp_parser.h)
    std::int32_t line = 0;   // 1-based
    std::int32_t column = 0; // 1-based, counted in bytes
};

} // namespace bsexp
