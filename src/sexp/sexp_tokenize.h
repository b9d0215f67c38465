#pragma once

// Token scanning: cuts a text into a flat token list with lines and
// columns, following the parser's grammar. Unbalanced parentheses are not errors
// here; an unterminated string is reported as "unterminated string" at its opening
// quote (into errors, when given) and ends the scan without that string.

#include <string_view>
#include <vector>

#include "sexp/sexp_error.h"
#include "sexp/sexp_token.h"

namespace bsexp {

std::vector<SexpToken> sexp_tokenize(std::string_view text, std::vector<SexpError>* errors = nullptr);

} // namespace bsexp
