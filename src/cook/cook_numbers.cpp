#include "cook/cook_numbers.h"

#include "base/digit_value.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <emmintrin.h>
#include <limits>
#include <string>

#include "sexp/sexp_number_text.h"
#include "sexp/sexp_tree.h"

namespace {

bool is_decimal_digit(char c)
{
    return c >= '0' && c <= '9';
}

static_assert(std::endian::native == std::endian::little, "the eight-byte digit reads assume little-endian");

// An atom's bytes and how many bytes of its buffer follow and precede its start: the
// short-integer reader loads eight bytes at a time where at least 32 follow, the
// short-float reader the 16 bytes that end with the atom, without leaving the buffer.
struct AtomText {
    std::string_view text;
    std::size_t room = 0;
    std::size_t before = 0;
};

// One parse's node array and text buffers, looked up once for a whole list: the
// vectors' fields can't be kept in registers while the output vector is written.
struct AtomSource {
    explicit AtomSource(const bsexp::ParseStorage& storage)
        : nodes(storage.nodes.data()), count(storage.nodes.size()), text(storage.text.data()),
          text_size(storage.text.size()), unescaped(storage.unescaped.data()),
          unescaped_size(storage.unescaped.size())
    {
    }

    // The same bytes sexp_node_text gives.
    AtomText at(std::uint32_t index) const
    {
        AtomText atom;
        if (index >= count) {
            return atom;
        }
        const bsexp::SexpNode& node = nodes[index];
        if (node.kind == bsexp::kSexpList || node.text_length == 0) {
            return atom;
        }
        const bool in_unescaped = node.storage == bsexp::kSexpInUnescaped;
        const char* base = in_unescaped ? unescaped : text;
        const std::size_t size = in_unescaped ? unescaped_size : text_size;
        if (node.text_offset >= size) {
            return atom;
        }
        atom.room = size - node.text_offset;
        atom.before = node.text_offset;
        atom.text =
            std::string_view(base + node.text_offset, std::min<std::size_t>(node.text_length, atom.room));
        return atom;
    }

    // sexp_symbol_equals_at for a node below count, without the library call for the
    // bytes: every times and values list tests its own head word.
    bool is_word(std::uint32_t index, std::string_view word) const
    {
        const bsexp::SexpNode& node = nodes[index];
        if (node.kind != bsexp::kSexpAtom || node.text_length != word.size()) {
            return false;
        }
        const bool in_unescaped = node.storage == bsexp::kSexpInUnescaped;
        const std::size_t size = in_unescaped ? unescaped_size : text_size;
        if (node.text_offset > size || size - node.text_offset < node.text_length) {
            return false;
        }
        const char* bytes = (in_unescaped ? unescaped : text) + node.text_offset;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (bytes[i] != word[i]) {
                return false;
            }
        }
        return true;
    }

    std::uint32_t next(std::uint32_t index) const
    {
        return index < count ? nodes[index].next_sibling : bsexp::kNoNode;
    }

    const bsexp::SexpNode* nodes;
    std::size_t count;
    const char* text;
    std::size_t text_size;
    const char* unescaped;
    std::size_t unescaped_size;
};

AtomText atom_text(bsexp::SexpRef node)
{
    return node.storage == nullptr ? AtomText{} : AtomSource(*node.storage).at(node.index);
}

std::uint64_t load8(const char* p)
{
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

// How many of the eight bytes, from the first, are decimal digits. A carry out of a byte
// of 0xfa or more only reaches later bytes, past the first that is not a digit.
int digit_run(std::uint64_t bytes)
{
    constexpr std::uint64_t kHigh = 0xf0f0f0f0f0f0f0f0u, kZeros = 0x3030303030303030u;
    const std::uint64_t other =
        ((bytes & kHigh) ^ kZeros) | (((bytes + 0x0606060606060606u) & kHigh) ^ kZeros);
    return other == 0 ? 8 : std::countr_zero(other) / 8;
}

// The value of the first n (1 to 8) bytes, all digits: the digits moved to the top bytes
// (the rest become leading zeros), then combined in pairs, fours and eights.
std::uint64_t digits_value(std::uint64_t bytes, int n)
{
    std::uint64_t v = (bytes - 0x3030303030303030u) << (8 * (8 - n));
    v = v * 10 + (v >> 8);
    constexpr std::uint64_t kPairs = 0x000000ff000000ffu;
    v = ((v & kPairs) * (100 + (1000000ull << 32)) + ((v >> 16) & kPairs) * (1 + (10000ull << 32))) >> 32;
    return v;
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

// Up to eight plain decimal digits with a sign, read eight bytes at once; anything else
// as auto_base reads it.
std::int64_t atom_auto_base(const AtomText& atom)
{
    const std::string_view text = atom.text;
    if (atom.room >= 32) {
        const bool negative = text[0] == '-';
        const std::size_t first = text[0] == '-' || text[0] == '+' ? 1 : 0;
        const std::size_t digits = text.size() - first;
        if (digits >= 1 && digits <= 8 && (text[first] != '0' || digits == 1)) {
            const std::uint64_t bytes = load8(text.data() + first);
            if (digit_run(bytes) >= static_cast<int>(digits)) {
                const auto value = static_cast<std::int64_t>(digits_value(bytes, static_cast<int>(digits)));
                return negative ? -value : value;
            }
        }
    }
    return auto_base(text);
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr double kInversePowersOfTen[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,
                                          1e-7,  1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13,
                                          1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19};

// The rounding of m x 10^scale (m below 2^53, scale within 22) to float: one exactly
// rounded double operation on exact operands, then rounded to float, which gives the
// correctly rounded float unless the double lies on a midpoint between two floats. False
// there and outside the normal float range.
bool scaled_to_float(std::uint64_t mantissa, int scale, bool negative, float& out)
{
    if (mantissa == 0) {
        out = negative ? -0.0f : 0.0f;
        return true;
    }
    if (mantissa > (std::uint64_t{1} << 53) || scale < -22 || scale > 22) {
        return false;
    }
    const double exact = static_cast<double>(mantissa);
    const double value = scale < 0 ? exact / kPowersOfTen[-scale] : exact * kPowersOfTen[scale];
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
            if (exponent > 999) {
                return false;
            }
        }
        scale += exponent_negative ? -exponent : exponent;
    }
    return scaled_to_float(mantissa, scale, negative, out);
}

// Sixteen bytes of which the last n (0 to 16) are 0xff.
alignas(16) constexpr unsigned char kLastLanes[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

__m128i last_lanes(std::size_t n)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLastLanes + n));
}

// The common spellings (a sign, then up to 16 digits and at most one point, nothing
// else) read without a branch on their digits: the 16 bytes that end with the atom, the
// point closed up, the digits combined in pairs, fours and eights. False sends the text
// to decimal_float.
bool short_decimal_float(const AtomText& atom, float& out)
{
    const char* p = atom.text.data();
    const bool negative = p[0] == '-';
    const std::size_t sign = p[0] == '-' || p[0] == '+' ? 1 : 0;
    const std::size_t n = atom.text.size() - sign;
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
    // floats; there decimal_float divides exactly. At least 1e-15 and below 2^53 (or
    // zero): always in the normal float range.
    const double value = static_cast<double>(mantissa) * kInversePowersOfTen[fraction];
    const std::uint64_t dropped = std::bit_cast<std::uint64_t>(value) & 0x1fffffffu;
    if (fraction > 0 && dropped - (0x10000000u - 8) <= 16) {
        return false;
    }
    const float single = static_cast<float>(value);
    out = negative ? -single : single;
    return true;
}

float atom_float(const AtomText& atom)
{
    // "0" and "1" fill the normals and the zero coordinates of the extracted files.
    if (atom.text.size() == 1 && is_decimal_digit(atom.text[0])) {
        return static_cast<float>(atom.text[0] - '0');
    }
    float value = 0.0f;
    if (!atom.text.empty() && atom.before + atom.text.size() >= 16 && short_decimal_float(atom, value)) {
        return value;
    }
    return decimal_float(atom.text, value) ? value : leading_float(atom.text);
}

} // namespace

std::int32_t cook_int(bsexp::SexpRef node)
{
    return static_cast<std::int32_t>(atom_auto_base(atom_text(node)));
}

std::uint32_t cook_uint(bsexp::SexpRef node)
{
    return static_cast<std::uint32_t>(atom_auto_base(atom_text(node)));
}

float cook_float(bsexp::SexpRef node)
{
    return atom_float(atom_text(node));
}

void cook_append_ints(bsexp::SexpRef list, std::vector<std::int32_t>& out)
{
    const bsexp::SexpRef head = bsexp::sexp_first_child(list);
    if (head.storage == nullptr) {
        return;
    }
    const AtomSource source(*head.storage);
    for (std::uint32_t index = source.next(head.index); index < source.count;
         index = source.nodes[index].next_sibling) {
        out.push_back(static_cast<std::int32_t>(atom_auto_base(source.at(index))));
    }
}

namespace {

// The elements of list that are neither a list nor the bare word, by node index.
template <typename Visit>
void for_each_number_atom(bsexp::SexpRef list, std::string_view word, Visit visit)
{
    const bsexp::SexpRef first = bsexp::sexp_first_child(list);
    if (first.storage == nullptr) {
        return;
    }
    const AtomSource source(*first.storage);
    for (std::uint32_t index = first.index; index < source.count; index = source.nodes[index].next_sibling) {
        if (source.nodes[index].kind == bsexp::kSexpList || source.is_word(index, word)) {
            continue;
        }
        visit(source.at(index));
    }
}

} // namespace

void cook_append_low16(bsexp::SexpRef list, std::string_view word, std::vector<std::uint16_t>& out)
{
    for_each_number_atom(list, word, [&out](const AtomText& atom) {
        out.push_back(static_cast<std::uint16_t>(atom_auto_base(atom)));
    });
}

void cook_append_floats(bsexp::SexpRef list, std::string_view word, std::vector<float>& out)
{
    for_each_number_atom(list, word, [&out](const AtomText& atom) { out.push_back(atom_float(atom)); });
}

bsexp::SexpRef cook_floats(bsexp::SexpRef element, float* out, std::size_t count)
{
    if (element.storage == nullptr) {
        std::fill(out, out + count, 0.0f);
        return element;
    }
    const AtomSource source(*element.storage);
    std::uint32_t index = element.index;
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = atom_float(source.at(index));
        index = source.next(index);
    }
    return bsexp::SexpRef{element.storage, index};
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
