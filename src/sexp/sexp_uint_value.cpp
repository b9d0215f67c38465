#include "sexp/sexp_uint_value.h"

#include <cstdlib>
#include <string>

#include "sexp/sexp_tree.h"

namespace bsexp {

std::uint32_t sexp_uint_value(SexpRef node)
{
    if (!sexp_node_valid(node)) {
        return 0;
    }
    const std::string_view view = sexp_node_text(node);
    // Plain decimal digits and "0x" words of up to 8 digits, the usual spellings, are read
    // here; they come out as strtoul gives them.
    const bool hex = view.size() > 2 && view[0] == '0' && (view[1] == 'x' || view[1] == 'X');
    const bool decimal = !view.empty() && view[0] >= '1' && view[0] <= '9';
    if ((hex && view.size() <= 10) || (decimal && view.size() <= 9)) {
        std::uint32_t value = 0;
        std::size_t i = hex ? 2 : 0;
        for (; i < view.size(); ++i) {
            const char c = view[i];
            int digit = -1;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (hex && c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (hex && c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            }
            if (digit < 0) {
                break;
            }
            value = value * (hex ? 16u : 10u) + std::uint32_t(digit);
        }
        if (i == view.size()) {
            return value;
        }
    }
    // strtoul reads up to a NUL, so the text is copied; integer parsing ignores the locale.
    const std::string text(view);
    return std::uint32_t(std::strtoul(text.c_str(), nullptr, 0));
}

} // namespace bsexp
