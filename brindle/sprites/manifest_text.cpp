#include "brindle/sprites/manifest_text.h"

#include <charconv>
#include <system_error>

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string_view manifest_trim(std::string_view text)
{
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string> manifest_split_list(std::string_view text)
{
    std::vector<std::string> items;
    std::string current;
    int depth = 0;
    for (const char c : text) {
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
        if (c == ',' && depth == 0) {
            items.emplace_back(manifest_trim(current));
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.empty())
        items.emplace_back(manifest_trim(current));
    return items;
}

bool manifest_parse_int(std::string_view text, std::int32_t& out)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return false;
    }
    const std::size_t first_digit = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() <= first_digit || !is_digit(text[first_digit]))
        return false;
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size())
        return false;
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
    return true;
}

bool manifest_parse_float(std::string_view text, float& out)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::chars_format format = std::chars_format::general;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        format = std::chars_format::hex;
        text.remove_prefix(2);
    }
    // A second sign after the one taken above is not a number.
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return false;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, format);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size())
        return false;
    out = static_cast<float>(negative ? -value : value);
    return true;
}
