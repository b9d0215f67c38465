#pragma once

// The number forms of the cook's element readers on an atom's bytes (cook_numbers.h
// says what they read). The short common spellings are read inline, so the list walks
// of the grid and motion files read an element without a call; everything else goes
// to the general readers.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <emmintrin.h>
#include <string_view>

#include "base/digit_value.h"
#include "cook/readers/cook_atom_text.h"

// Decimal, 0x hexadecimal or leading-0 octal, with a sign; saturating past 64 bits.
std::int64_t cook_text_int_general(std::string_view text);
// A decimal or hex float; infinity and NaN spellings and values beyond the float range read 0.
float cook_text_float_general(std::string_view text);

namespace cook_number_detail {

inline constexpr double kInversePowersOfTen[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,
                                                 1e-7,  1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13,
                                                 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19};

// Sixteen bytes of which the last n (0 to 16) are 0xff.
alignas(16) inline constexpr unsigned char kLastLanes[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

inline __m128i last_lanes(std::size_t n)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLastLanes + n));
}

// The common spellings (a sign, then up to 16 digits and at most one point, nothing
// else) read without a branch on their digits: the 16 bytes that end with the atom, the
// point closed up, the digits combined in pairs, fours and eights. The 16 bytes that end
// with the atom must be readable. False sends the text to the general reader.
[[gnu::always_inline]] inline bool short_decimal_float(const char* p, std::size_t length, float& out)
{
    const bool negative = p[0] == '-';
    const std::size_t sign = p[0] == '-' || p[0] == '+' ? 1 : 0;
    const std::size_t n = length - sign;
    if (n - 1 >= 16) {
        return false;
    }
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + sign + n - 16));
    const __m128i valid = last_lanes(n);
    const __m128i d = _mm_sub_epi8(x, _mm_set1_epi8('0'));
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d);
    const __m128i point = _mm_and_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('.')), valid);
    const auto other =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(_mm_or_si128(digit, point), valid)));
    const auto points = static_cast<unsigned>(_mm_movemask_epi8(point));
    if ((other | (points & (points - 1))) != 0) {
        return false;
    }
    const std::size_t has_point = points != 0 ? 1 : 0;
    const std::size_t fraction = has_point != 0 ? 15 - static_cast<std::size_t>(std::countr_zero(points)) : 0;
    const std::size_t digits = n - has_point;
    if (digits == 0) {
        return false;
    }
    // The digits before the point move up one lane onto it.
    const __m128i stay = last_lanes(has_point != 0 ? fraction : 16);
    __m128i v = _mm_or_si128(_mm_and_si128(stay, d), _mm_andnot_si128(stay, _mm_slli_si128(d, 1)));
    v = _mm_and_si128(v, last_lanes(digits));
    const __m128i zero = _mm_setzero_si128();
    const __m128i tens = _mm_set1_epi32((1 << 16) | 10);
    const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(v, zero), tens),
                                          _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), tens));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32((1 << 16) | 100));
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32((1 << 16) | 10000));
    const auto high = static_cast<std::uint32_t>(_mm_cvtsi128_si32(eights));
    const auto low = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)));
    const std::uint64_t mantissa = std::uint64_t{high} * 100000000u + low;
    if (mantissa > (std::uint64_t{1} << 53)) {
        return false;
    }
    // A product within two units in the last place of the quotient (instead of a slow
    // division) rounds to the same float unless it lies near a midpoint between two
    // floats; there the general reader divides exactly. At least 1e-15 and below 2^53
    // (or zero): always in the normal float range.
    const double value = static_cast<double>(mantissa) * kInversePowersOfTen[fraction];
    const std::uint64_t dropped = std::bit_cast<std::uint64_t>(value) & 0x1fffffffu;
    if (fraction > 0 && dropped - (0x10000000u - 8) <= 16) {
        return false;
    }
    // The sign bit set without a branch: the signs of a coordinate list follow no pattern.
    const auto single = std::bit_cast<std::uint32_t>(static_cast<float>(value));
    out = std::bit_cast<float>(single | (static_cast<std::uint32_t>(negative) << 31));
    return true;
}

// Up to nine plain decimal digits with a sign, and short hex words ("0x4000", the curve
// kinds and flags). A byte loop: the list numbers are mostly one to four digits, where
// it beats an eight-byte read. False sends the text to the general reader.
[[gnu::always_inline]] inline bool short_int(const char* p, std::size_t length, std::int64_t& out)
{
    const char lead = p[0];
    const std::size_t first = lead == '-' || lead == '+' ? 1 : 0;
    const std::size_t digits = length - first;
    if (digits - 1 >= 9) {
        return false;
    }
    std::int64_t value = 0;
    if (p[first] != '0' || digits == 1) {
        for (std::size_t i = first; i < length; ++i) {
            const auto digit = static_cast<unsigned>(p[i] - '0');
            if (digit > 9) {
                return false;
            }
            value = value * 10 + digit;
        }
    } else {
        if (digits < 3 || (p[first + 1] | 0x20) != 'x') {
            return false;
        }
        for (std::size_t i = first + 2; i < length; ++i) {
            const int digit = hex_digit(p[i]);
            if (digit < 0) {
                return false;
            }
            value = value * 16 + digit;
        }
    }
    out = lead == '-' ? -value : value;
    return true;
}

// The common float spellings, length 1 or more; the 16 bytes that end with the atom
// must be readable.
[[gnu::always_inline]] inline bool short_float(const char* p, std::size_t length, float& out)
{
    // "0" and "1" fill the normals and the zero coordinates of the extracted files.
    if (length == 1 && p[0] >= '0' && p[0] <= '9') {
        out = static_cast<float>(p[0] - '0');
        return true;
    }
    return short_decimal_float(p, length, out);
}

} // namespace cook_number_detail

inline std::int64_t cook_text_int(const CookAtomText& atom)
{
    std::int64_t value = 0;
    if (!atom.text.empty() && cook_number_detail::short_int(atom.text.data(), atom.text.size(), value)) {
        return value;
    }
    return cook_text_int_general(atom.text);
}

inline float cook_text_float(const CookAtomText& atom)
{
    const std::string_view text = atom.text;
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        return static_cast<float>(text[0] - '0');
    }
    float value = 0.0f;
    if (!text.empty() && atom.before + text.size() >= 16 &&
        cook_number_detail::short_decimal_float(text.data(), text.size(), value)) {
        return value;
    }
    return cook_text_float_general(text);
}
