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
    // strtoul reads up to a NUL, so the text is copied; integer parsing ignores the locale.
    const std::string text(sexp_node_text(node));
    return std::uint32_t(std::strtoul(text.c_str(), nullptr, 0));
}

} // namespace bsexp
