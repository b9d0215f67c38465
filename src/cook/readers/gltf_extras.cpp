#include "cook/readers/gltf_extras.h"

#include <string>

#include "sexp/sexp_number_text.h"

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the text after "key": (and the opening, for an array) starts, or npos.
std::size_t value_at(std::string_view text, std::string_view key, std::string_view opening = {})
{
    const std::string pattern = "\"" + std::string(key) + "\":" + std::string(opening);
    const std::size_t at = text.find(pattern);
    return at == std::string_view::npos ? at : at + pattern.size();
}

// Reads one number at pos (after blanks) and returns the position after it; a text that
// is no number reads 0 and leaves pos where the blanks end, as strtod's end pointer does
// at its start.
std::size_t read_number(std::string_view text, std::size_t pos, double& out)
{
    std::size_t start = pos;
    while (start < text.size() && is_blank(text[start])) {
        ++start;
    }
    std::size_t end = start;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) {
        ++end;
    }
    const std::size_t digits_from = end;
    while (end < text.size() && is_digit(text[end])) {
        ++end;
    }
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && is_digit(text[end])) {
            ++end;
        }
    }
    if (end == digits_from || (end == digits_from + 1 && text[digits_from] == '.')) {
        out = 0.0;
        return pos;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+')) {
            ++exponent;
        }
        if (exponent < text.size() && is_digit(text[exponent])) {
            while (exponent < text.size() && is_digit(text[exponent])) {
                ++exponent;
            }
            end = exponent;
        }
    }
    out = leading_double(text.substr(start, end - start));
    return end;
}

} // namespace

double extras_number(std::string_view text, std::string_view key, double fallback)
{
    const std::size_t at = value_at(text, key);
    if (at == std::string_view::npos) {
        return fallback;
    }
    double value = 0.0;
    read_number(text, at, value);
    return value;
}

void extras_array(std::string_view text, std::string_view key, std::size_t n, double* out)
{
    std::size_t pos = value_at(text, key, "[");
    if (pos == std::string_view::npos) {
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (pos >= text.size()) {
            out[i] = 0.0;
            continue;
        }
        pos = read_number(text, pos, out[i]) + 1; // and its separator
    }
}
