/*
 * Bounds a quote by bytes: 81 bytes in give 83 out, dots included.
 */
#include "sexp/cut_for_message.h"

namespace bsexp {

std::string cut_for_message(std::string_view text)
{
    if (text.size() <= kMessageQuoteMax)
        return std::string(text);
    return std::string(text.substr(0, kMessageQuoteMax)) + "...";
}

} // namespace bsexp
