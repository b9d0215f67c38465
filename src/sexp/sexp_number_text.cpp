/*
 * Reads the number at the start of a text and ignores what follows it. The floating readers share
 * one template and give 0 when no finite number can be read; the integer reader picks its base
 * from the prefix, saturates at the int64 limits and can report how many characters it used. No
 * leading white space is skipped.
 */
#include "sexp/sexp_number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "base/digit_value.h"

namespace {

template <typename T>
T leading_floating(std::string_view text)
{
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    std::chars_format format = std::chars_format::general;
    // from_chars takes neither a plus sign nor a "0x" prefix, so both are stepped over by hand and
    // the sign is put back at the end.
    if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        format = std::chars_format::hex;
        pos += 2;
    }
    // from_chars would take "inf" and "nan" too; the tables never mean those.
    if (pos >= text.size() ||
        !(digit_value(text[pos]) < (format == std::chars_format::hex ? 16 : 10) || text[pos] == '.')) {
        return T(0);
    }
    T value = T(0);
    const char* first = text.data() + pos;
    const std::from_chars_result result = std::from_chars(first, text.data() + text.size(), value, format);
    // A value out of the type's range becomes 0, not infinity or the largest number.
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return T(0);
    }
    return negative ? -value : value;
}

} // namespace

double leading_double(std::string_view text)
{
    return leading_floating<double>(text);
}

float leading_float(std::string_view text)
{
    return leading_floating<float>(text);
}

int64_t leading_int_auto_base(std::string_view text)
{
    size_t used = 0;
    return leading_int_auto_base(text, used);
}

int64_t leading_int_auto_base(std::string_view text, size_t& used)
{
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    int base = 10;
    // The prefix counts only with a hexadecimal digit after it: "0xg" falls to the octal case,
    // which reads the 0 and stops at the x.
    if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X') &&
        pos + 2 < text.size() && digit_value(text[pos + 2]) < 16) {
        base = 16;
        pos += 2;
    } else if (pos < text.size() && text[pos] == '0') {
        // The zero is not skipped, so a lone "0" still has a digit to read. "010" gives 8, and
        // "09" gives 0 with one character used.
        base = 8;
    }
    const size_t first_digit = pos;
    // Accumulate the magnitude as unsigned and saturate at the int64 limits.
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    uint64_t magnitude = 0;
    // 15 digits of any base up to 16 stay below 2^60: no limit to test, and for longer
    // numbers one division a number instead of one a digit.
    const size_t unchecked_end = text.size() - pos > 15 ? pos + 15 : text.size();
    for (; pos < unchecked_end; ++pos) {
        const int digit = digit_value(text[pos]);
        if (digit >= base) {
            break;
        }
        magnitude = magnitude * uint64_t(base) + uint64_t(digit);
    }
    // Reached with a digit still to come only after 15 were read, so short numbers skip the
    // division.
    if (pos < text.size() && digit_value(text[pos]) < base) {
        // For a positive decimal the limit 9223372036854775807 splits into cutoff
        // 922337203685477580 and cut_digit 7: at that cutoff a next digit of 7 fits and 8
        // saturates. A negative number allows 8.
        const uint64_t cutoff = limit / uint64_t(base);
        const uint64_t cut_digit = limit % uint64_t(base);
        bool saturated = false;
        // The loop runs on after saturating, so that used covers every digit of the number.
        for (; pos < text.size(); ++pos) {
            const int digit = digit_value(text[pos]);
            if (digit >= base) {
                break;
            }
            if (!saturated) {
                if (magnitude > cutoff || (magnitude == cutoff && uint64_t(digit) > cut_digit)) {
                    saturated = true;
                    magnitude = limit;
                } else {
                    magnitude = magnitude * uint64_t(base) + uint64_t(digit);
                }
            }
        }
    }
    // Sign and prefix are counted when a digit followed: "-0x1F" gives -31 with used 5, a lone "-"
    // gives 0 with used 0.
    used = pos == first_digit ? 0 : pos;
    if (negative) {
        // The negative limit is 2^63, which int64_t can't hold as a positive value to negate, so
        // it is answered directly.
        return magnitude == limit ? std::numeric_limits<int64_t>::min() : -int64_t(magnitude);
    }
    return int64_t(magnitude);
}
