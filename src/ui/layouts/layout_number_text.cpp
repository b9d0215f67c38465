#include "ui/layouts/layout_number_text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "base/digit_value.h"
#include "sexp/sexp.h"

namespace {

locale_t c_locale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool is_bare_atom(bsexp::SexpRef node)
{
    return bsexp::sexp_node_valid(node) && bsexp::sexp_node_kind(node) == bsexp::kSexpAtom;
}

} // namespace

double layout_strtod(std::string_view text, std::size_t& used)
{
    // Most values are short integers: read them without the copy; below 16 digits the
    // result is exactly strtod's.
    const std::size_t digits_from = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.size() > digits_from && text.size() - digits_from < 16) {
        std::uint64_t value = 0;
        std::size_t i = digits_from;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + std::uint64_t(text[i] - '0');
            ++i;
        }
        if (i == text.size()) {
            used = text.size();
            return text[0] == '-' ? -double(value) : double(value);
        }
    }
    const std::string copy(text); // strtod reads up to a NUL
    char* end = nullptr;
    const double value = strtod_l(copy.c_str(), &end, c_locale());
    used = std::size_t(end - copy.c_str());
    return value;
}

unsigned long layout_strtoul_hex(std::string_view text)
{
    // Labels are hexadecimal digits up to an offset or the end: read them without the copy.
    std::size_t i = 0;
    unsigned long value = 0;
    while (i < text.size() && i < 15 && hex_digit(text[i]) >= 0) {
        value = value * 16 + static_cast<unsigned long>(hex_digit(text[i]));
        ++i;
    }
    const bool prefixed = text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (i > 0 && i < 15 && !prefixed) {
        return value;
    }
    const std::string copy(text);
    return std::strtoul(copy.c_str(), nullptr, 16);
}

std::optional<std::int32_t> layout_decimal(bsexp::SexpRef node)
{
    if (!is_bare_atom(node)) {
        return std::nullopt;
    }
    std::string_view text = bsexp::sexp_node_text(node);
    if (!bsexp::sexp_is_integer_text(text)) {
        return std::nullopt;
    }
    if (text[0] == '+') {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> layout_float(bsexp::SexpRef node)
{
    const std::optional<float> value = bsexp::sexp_atom_float(node);
    if (!value || std::isinf(*value) || std::fpclassify(*value) == FP_SUBNORMAL) {
        return std::nullopt;
    }
    if (*value == 0.0f) {
        // Zero from a mantissa with a non-zero digit is an underflow.
        for (const char c : bsexp::sexp_node_text(node)) {
            if (c == 'e' || c == 'E') {
                break;
            }
            if (c >= '1' && c <= '9') {
                return std::nullopt;
            }
        }
    }
    return value;
}
