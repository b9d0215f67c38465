/*
 * Takes numbers and words off the front of a text line. Each field reader works on a local view
 * past the white space and assigns rest and the result once the field is accepted, so a failure
 * changes neither. Numbers are scanned by hand to find where the field ends, and from_chars must
 * then consume exactly that range. The button word reader differs: it gets a word already cut out
 * and moves no view.
 */
#include "battle/viewer/line_fields.h"

#include "base/digit_value.h"

#include <charconv>
#include <string>

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view skip_space(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && is_space(text[at]))
        ++at;
    return text.substr(at);
}

// Returns at itself when no digit is there, which is how the callers notice an empty run.
std::size_t digits_from(std::string_view text, std::size_t at)
{
    while (at < text.size() && is_digit(text[at]))
        ++at;
    return at;
}

} // namespace

bool read_int32_field(std::string_view& rest, std::int32_t& value)
{
    const std::string_view text = skip_space(rest);
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    // A lone sign ends here with false. "12abc" reads 12 and leaves "abc" in rest.
    const std::size_t end = digits_from(text, at);
    if (end == at)
        return false;
    // from_chars takes a minus sign but no plus sign.
    const std::size_t from = text[0] == '+' ? 1 : 0;
    std::int32_t parsed = 0;
    // Fails on a value outside the range, such as 2147483648.
    const auto [stop, error] = std::from_chars(text.data() + from, text.data() + end, parsed);
    if (error != std::errc() || stop != text.data() + end)
        return false;
    value = parsed;
    rest = text.substr(end);
    return true;
}

bool read_float_field(std::string_view& rest, float& value)
{
    const std::string_view text = skip_space(rest);
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t whole_end = digits_from(text, at);
    std::size_t end = whole_end;
    // Counts digits on both sides of the point, so ".5" and "5." are accepted and "." is not.
    std::size_t digits = whole_end - at;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction_end = digits_from(text, end + 1);
        digits += fraction_end - (end + 1);
        end = fraction_end;
    }
    if (digits == 0)
        return false;
    // The exponent joins the number just when a digit follows: "2e" reads 2 and leaves "e".
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t exponent_end = digits_from(text, exponent);
        if (exponent_end > exponent)
            end = exponent_end;
    }
    // At least one digit was found, so text has a first character. The plus sign is dropped here
    // as in read_int32_field.
    const std::size_t from = text[0] == '+' ? 1 : 0;
    float parsed = 0.0f;
    const auto [stop, error] =
        std::from_chars(text.data() + from, text.data() + end, parsed, std::chars_format::general);
    if (error != std::errc() || stop != text.data() + end)
        return false;
    value = parsed;
    rest = text.substr(end);
    return true;
}

bool read_word_field(std::string_view& rest, std::string_view& word)
{
    const std::string_view text = skip_space(rest);
    std::size_t end = 0;
    while (end < text.size() && !is_space(text[end]))
        ++end;
    if (end == 0)
        return false;
    word = text.substr(0, end);
    rest = text.substr(end);
    return true;
}

bool read_button_word(std::string_view word, std::uint16_t& buttons)
{
    std::size_t at = 0;
    bool negative = false;
    if (at < word.size() && (word[at] == '+' || word[at] == '-')) {
        negative = word[at] == '-';
        ++at;
    }
    // A "0x" counts as the prefix only when a hex digit follows it.
    if (at + 2 < word.size() && word[at] == '0' && (word[at + 1] == 'x' || word[at + 1] == 'X') &&
        hex_digit(word[at + 2]) >= 0)
        at += 2;
    // "0x" without a hex digit after it reads as the digit 0 and stops at the x, giving 0.
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (; at < word.size() && hex_digit(word[at]) >= 0; ++at, ++digits) {
        // The top four bits must be clear before the shift, or they would be lost. Leading zeros
        // therefore cost nothing.
        if (value > (UINT64_MAX >> 4))
            return false;
        value = (value << 4) | std::uint64_t(hex_digit(word[at]));
    }
    if (digits == 0)
        return false;
    // Unsigned wraparound gives the two's complement, so "-1" becomes 0xFFFF.
    if (negative)
        value = 0 - value;
    buttons = std::uint16_t(value & 0xFFFFu);
    return true;
}
