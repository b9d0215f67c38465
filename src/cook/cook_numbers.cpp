#include "cook/cook_numbers.h"

#include <limits>

#include "sexp/sexp_number_text.h"
#include "sexp/sexp_tree.h"

namespace {

// Most atoms are short plain decimals ("-1", "4095"); they skip the prefix rules. Nine
// digits can't overflow, and a leading 0 (octal) takes the general road.
std::int64_t auto_base(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    const std::size_t digits = text.size() - first;
    if (digits == 0 || digits > 9 || (text[first] == '0' && digits > 1)) {
        return leading_int_auto_base(text);
    }
    std::int64_t value = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return leading_int_auto_base(text);
        }
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

} // namespace

std::int32_t cook_int(bsexp::SexpRef node)
{
    return static_cast<std::int32_t>(auto_base(bsexp::sexp_node_text(node)));
}

std::uint32_t cook_uint(bsexp::SexpRef node)
{
    return static_cast<std::uint32_t>(auto_base(bsexp::sexp_node_text(node)));
}

float cook_float(bsexp::SexpRef node)
{
    return leading_float(bsexp::sexp_node_text(node));
}

std::int32_t read_int_atom(bsexp::SexpRef node)
{
    if (!bsexp::sexp_node_valid(node)) {
        return -1;
    }
    const std::string_view text = bsexp::sexp_node_text(node);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        if (magnitude < limit) {
            magnitude = magnitude * 10 + (text[pos] - '0');
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}
