/*
 * Turns atoms of a parsed tree into integers and floats, giving up no result when the quick path
 * declines: the text goes on to a slower reader instead. A node handle first becomes a view of its
 * bytes, then the inline short readers of the number header try it, and their refusals land in the
 * two general readers defined here, which again try a plain spelling before calling the shared
 * leading-number parsers. The list functions look the parse's buffers up once and walk sibling
 * links by index. The last reader stands apart, with its own decimal scan that clamps.
 */
#include "cook/readers/cook_numbers.h"

#include "base/digit_value.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <string>

#include "cook/readers/cook_node_numbers.h"
#include "cook/readers/cook_node_source.h"
#include "cook/readers/cook_number_text.h"
#include "sexp/sexp_number_text.h"
#include "sexp/sexp_tree.h"

namespace {

bool is_decimal_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Most atoms are short plain decimals ("-1", "4095") or short hex words ("0x7e0"); they
// skip the prefix rules. Nine digits (fifteen hex) can't overflow; a leading 0 (octal)
// and anything unusual take the general road.
std::int64_t auto_base(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t first = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::size_t digits = text.size() - first;
    std::int64_t value = 0;
    // The count of 17 includes the two prefix characters, so at most 15 hex digits, or 60 bits,
    // are gathered. "0x7e0" gives 7, then 7 * 16 + 14 = 126, then 126 * 16 + 0 = 2016.
    if (digits > 2 && digits <= 17 && text[first] == '0' && (text[first + 1] | 0x20) == 'x') {
        for (std::size_t i = first + 2; i < text.size(); ++i) {
            const int digit = hex_digit(text[i]);
            if (digit < 0) {
                return leading_int_auto_base(text);
            }
            value = value * 16 + digit;
        }
        return negative ? -value : value;
    }
    // A lone "0" stays on the quick path; "010" does not, since its base is not ten. Empty text
    // and a bare sign have no digits and leave here too.
    if (digits == 0 || digits > 9 || (text[first] == '0' && digits > 1)) {
        return leading_int_auto_base(text);
    }
    for (std::size_t i = first; i < text.size(); ++i) {
        const char c = text[i];
        if (!is_decimal_digit(c)) {
            return leading_int_auto_base(text);
        }
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The rounding of m x 10^scale (m below 2^53, scale within 22) to float: one exactly
// rounded double operation on exact operands, then rounded to float, which gives the
// correctly rounded float unless the double lies on a midpoint between two floats. False
// there and outside the normal float range.
bool scaled_to_float(std::uint64_t mantissa, int scale, bool negative, float& out)
{
    // Zero is settled before the scale check, so "0e50" needs no power of ten, and the sign is
    // kept as -0.0f.
    if (mantissa == 0) {
        out = negative ? -0.0f : 0.0f;
        return true;
    }
    // Up to 2^53 an integer converts to double exactly, and 1e22 is the largest power of ten a
    // double holds exactly. Past either bound the operation below would start from a rounded
    // operand.
    if (mantissa > (std::uint64_t{1} << 53) || scale < -22 || scale > 22) {
        return false;
    }
    const double exact = static_cast<double>(mantissa);
    // Dividing by the exact power avoids multiplying by an inexact one such as 1e-2: 125 with
    // scale -2 is 125 / 100 = 1.25.
    const double value = scale < 0 ? exact / kPowersOfTen[-scale] : exact * kPowersOfTen[scale];
    // Below the smallest normal a float drops more than 29 bits, so the midpoint test would look
    // at the wrong ones.
    if (value < static_cast<double>(std::numeric_limits<float>::min()) ||
        value > static_cast<double>(std::numeric_limits<float>::max())) {
        return false;
    }
    // The 29 bits a float drops; exactly half of them means the double may be a rounded midpoint.
    if ((std::bit_cast<std::uint64_t>(value) & 0x1fffffffu) == 0x10000000u) {
        return false;
    }
    const float single = static_cast<float>(value);
    out = negative ? -single : single;
    return true;
}

// Decimal text of up to 19 significant digits, with a power of ten within 22 and a float
// result in the normal range; false sends hex and anything unusual to the general reader.
bool decimal_float(std::string_view text, float& out)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (end - p >= 2 && p[0] == '0' && (p[1] | 0x20) == 'x') {
        return false;
    }
    std::uint64_t mantissa = 0;
    int significant = 0;
    int scale = 0;
    bool any_digit = false;
    for (; p != end && is_decimal_digit(*p); ++p) {
        any_digit = true;
        // Leading zeros use up none of the 19 digits, which is as many as fit 64 bits whatever
        // their values.
        if (mantissa == 0 && *p == '0') {
            continue;
        }
        if (++significant > 19) {
            return false;
        }
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    if (p != end && *p == '.') {
        for (++p; p != end && is_decimal_digit(*p); ++p) {
            any_digit = true;
            // The scale drops even for a skipped zero: "0.05" ends with mantissa 5 and scale -2.
            --scale;
            if (mantissa == 0 && *p == '0') {
                continue;
            }
            if (++significant > 19) {
                return false;
            }
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    if (!any_digit) {
        return false;
    }
    // Text after the number is ignored, and an "e" without digits adds an exponent of 0, so "1e"
    // reads 1.
    if (p != end && (*p | 0x20) == 'e') {
        const char* q = p + 1;
        bool exponent_negative = false;
        if (q != end && (*q == '+' || *q == '-')) {
            exponent_negative = *q == '-';
            ++q;
        }
        int exponent = 0;
        for (; q != end && is_decimal_digit(*q); ++q) {
            exponent = exponent * 10 + (*q - '0');
            // Stopping here keeps the int from overflowing on a long run of exponent digits.
            if (exponent > 999) {
                return false;
            }
        }
        scale += exponent_negative ? -exponent : exponent;
    }
    return scaled_to_float(mantissa, scale, negative, out);
}

} // namespace

std::int64_t cook_text_int_general(std::string_view text)
{
    return auto_base(text);
}

float cook_text_float_general(std::string_view text)
{
    float value = 0.0f;
    return decimal_float(text, value) ? value : leading_float(text);
}

namespace {

// The returned view points into the parse's buffers and lives only as long as they do. A handle
// without storage gives empty text, which reads 0.
CookAtomText atom_text(bsexp::SexpRef node)
{
    return node.storage == nullptr ? CookAtomText{} : CookNodeSource(*node.storage).at(node.index);
}

} // namespace

std::int32_t cook_int(bsexp::SexpRef node)
{
    // The narrowing keeps the low 32 bits rather than clamping: "0xffffffff" becomes -1.
    return static_cast<std::int32_t>(cook_text_int(atom_text(node)));
}

std::uint32_t cook_uint(bsexp::SexpRef node)
{
    return static_cast<std::uint32_t>(cook_text_int(atom_text(node)));
}

float cook_float(bsexp::SexpRef node)
{
    return cook_text_float(atom_text(node));
}

void cook_append_ints(bsexp::SexpRef list, std::vector<std::int32_t>& out)
{
    // The source's constructor dereferences the storage, so this test must come first. Nothing is
    // appended and earlier contents of out stay.
    if (list.storage == nullptr) {
        return;
    }
    const CookNodeSource source(*list.storage);
    // The first child is skipped whatever it holds, and a nested list still adds a 0, so positions
    // match the children.
    cook_append_ints_at(source, list.index, out);
}

void cook_append_low16(bsexp::SexpRef list, std::string_view word, std::vector<std::uint16_t>& out)
{
    if (list.storage == nullptr) {
        return;
    }
    const CookNodeSource source(*list.storage);
    // The word is skipped wherever it occurs, not just at the head; a different head word is read
    // as a number. "65536" is stored as 0 and "-1" as 0xffff.
    cook_append_low16_at(source, list.index, word, out);
}

void cook_append_floats(bsexp::SexpRef list, std::string_view word, std::vector<float>& out)
{
    if (list.storage == nullptr) {
        return;
    }
    const CookNodeSource source(*list.storage);
    // Only a bare atom counts as the word; a quoted string with the same bytes is read as an
    // element.
    cook_append_floats_at(source, list.index, word, out);
}

bsexp::SexpRef cook_floats(bsexp::SexpRef element, float* out, std::size_t count)
{
    if (element.storage == nullptr) {
        // Callers get count values written even without a parse.
        std::fill(out, out + count, 0.0f);
        return element;
    }
    const CookNodeSource source(*element.storage);
    // The returned handle may name no node once the siblings run out; passing it back in yields
    // zeros, so consecutive groups can be read without checks between them.
    return bsexp::SexpRef{element.storage, cook_floats_at(source, element.index, out, count)};
}

std::int32_t read_int_atom(bsexp::SexpRef node)
{
    if (!bsexp::sexp_node_valid(node)) {
        // A missing node differs here from text without digits, which gives 0, though the text
        // "-1" gives the same result.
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
        // Growth stops once the magnitude reaches 2^31, so it stays far inside 64 bits however
        // many digits follow. "-2147483648" reaches the limit exactly and still fits, while
        // "9999999999" passes it and is clamped to 2147483647 below.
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
