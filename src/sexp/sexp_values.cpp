#include "sexp/sexp_values.h"

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <locale.h>
#include <system_error>

#include "base/digit_value.h"
#include "sexp/sexp_tree.h"

namespace bsexp {

namespace {

inline bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of the n decimal digits at p (1 <= n <= 8) when 8 bytes may be read there,
// or -1 when one of them is not a digit. The bytes are worked on together in one
// register: the first n moved to the top, '0' bytes below them as leading zeros.
inline std::int64_t eight_digits_value(const char* p, std::size_t n)
{
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    const unsigned shift = static_cast<unsigned>(8 * (8 - n));
    if (shift != 0)
        v = (v << shift) | (0x3030303030303030u >> (64 - shift));
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u;
    if (((v & kHigh) | (((v + 0x0606060606060606u) & kHigh) >> 4)) != 0x3333333333333333u)
        return -1;
    v -= 0x3030303030303030u;
    v = v * 10 + (v >> 8); // pairs of digits
    v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
        32;
    return static_cast<std::int64_t>(v);
}

// The bytes of a string or atom node and how many may be read from their start (the
// rest of its buffer); its kind, or kSexpList for an invalid handle or a list.
inline std::uint8_t leaf_bytes(SexpRef r, std::string_view& t, std::size_t& readable)
{
    if (!sexp_node_valid(r))
        return kSexpList;
    const SexpNode& n = r.storage->nodes[r.index];
    if (n.kind == kSexpList)
        return kSexpList;
    // As sexp_node_text: empty past the buffer's end, the length cut to what remains.
    const ParseStorage& st = *r.storage;
    const bool unescaped = n.storage == kSexpInUnescaped;
    const std::size_t size = unescaped ? st.unescaped.size() : st.text.size();
    if (n.text_length == 0 || n.text_offset >= size) {
        t = {};
        return n.kind;
    }
    readable = size - n.text_offset;
    t = std::string_view((unescaped ? st.unescaped.data() : st.text.data()) + n.text_offset,
                         n.text_length < readable ? n.text_length : readable);
    return n.kind;
}

inline bool atom_bytes(SexpRef r, std::string_view& t, std::size_t& readable)
{
    return leaf_bytes(r, t, readable) == kSexpAtom;
}

// The "C" locale, for the rare strtof_l fallback (created once, never freed).
locale_t c_locale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

struct FloatConversion {
    bool consumed_all = false; // the whole text was converted
    bool range_error = false;  // overflow, or underflow to a denormal or to zero
    float value = 0.0f;
};

// A mantissa digit other than 0 (so a zero result is an underflow).
bool has_nonzero_mantissa_digit(std::string_view t)
{
    for (char c : t) {
        if (c == 'e' || c == 'E')
            break;
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

// Short decimal text (an optional '-', at most 7 digits with at most one '.', no
// exponent) into v. Such a value is an integer below 2^24 over a power of ten up to
// 10^7, both exact in a float, so their one correctly rounded division is the value
// from_chars gives. False for any other text.
bool convert_short_decimal(std::string_view t, float& v)
{
    static constexpr float kPowers[8] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    std::size_t i = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (negative)
        ++i;
    std::uint32_t mantissa = 0;
    int digits = 0;
    int fraction = -1; // digits after the point; -1 before a point
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (is_digit(c)) {
            if (++digits > 7)
                return false;
            mantissa = mantissa * 10u + static_cast<std::uint32_t>(c - '0');
            if (fraction >= 0)
                ++fraction;
        } else if (c == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    const float magnitude = static_cast<float>(mantissa) / kPowers[fraction > 0 ? fraction : 0];
    v = negative ? -magnitude : magnitude;
    return true;
}

// Converts integer or decimal text to a 32-bit float, independent of the locale.
// One leading '+' is dropped. Equivalent to strtof in the C locale: std::from_chars
// gives the correctly rounded value, and on its out-of-range report the value
// (infinity, a denormal or zero) comes from strtof_l.
FloatConversion convert_float(std::string_view t)
{
    FloatConversion r;
    if (!t.empty() && t[0] == '+')
        t.remove_prefix(1);
    if (t.empty())
        return r;
    if (convert_short_decimal(t, r.value)) {
        r.consumed_all = true;
        return r;
    }
    float v = 0.0f;
    const char* first = t.data();
    const char* last = first + t.size();
    const std::from_chars_result fc = std::from_chars(first, last, v, std::chars_format::general);
    if (fc.ec == std::errc()) {
        r.consumed_all = fc.ptr == last;
        r.value = v;
        r.range_error = std::isinf(v) || std::fpclassify(v) == FP_SUBNORMAL ||
                        (v == 0.0f && has_nonzero_mantissa_digit(t));
        return r;
    }
    if (fc.ec != std::errc::result_out_of_range)
        return r;
    r.consumed_all = fc.ptr == last;
    r.range_error = true;
    const std::string copy(t); // zero-terminated
    r.value = strtof_l(copy.c_str(), nullptr, c_locale());
    return r;
}

inline SexpRef ref_of(const ParseStorage* storage, std::uint32_t index)
{
    // The readers below never write through the handle (only sexp_float_by_key,
    // which is not reached from here, fills a cache).
    return SexpRef{const_cast<ParseStorage*>(storage), index};
}

inline bool is_atom(SexpRef r)
{
    return sexp_node_valid(r) && r.storage->nodes[r.index].kind == kSexpAtom;
}

inline void set_error(std::string& error, std::string_view message)
{
    if (error.empty())
        error.assign(message);
}

// Sets the error text to the parts joined, unless it already holds one.
inline void set_error(std::string& error, std::initializer_list<std::string_view> parts)
{
    if (!error.empty())
        return;
    std::size_t size = 0;
    for (std::string_view p : parts)
        size += p.size();
    std::string text;
    text.reserve(size);
    for (std::string_view p : parts)
        text.append(p.data(), p.size());
    error = std::move(text);
}

} // namespace

// ---- text classes --------------------------------------------------------------

bool sexp_is_integer_text(std::string_view t)
{
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    if (i == t.size())
        return false;
    for (; i < t.size(); ++i) {
        if (!is_digit(t[i]))
            return false;
    }
    return true;
}

bool sexp_is_decimal_text(std::string_view t)
{
    std::size_t i = 0;
    const std::size_t n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        if (is_digit(t[i])) {
            digits = true;
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    bool exponent = false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        const std::size_t start = i;
        while (i < n && is_digit(t[i]))
            ++i;
        if (i == start)
            return false;
        exponent = true;
    }
    return i == n && (point || exponent);
}

std::size_t sexp_prefixed_int(std::string_view t, std::int64_t& out)
{
    out = 0;
    const std::size_t n = t.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < n && t[i] == '0') {
        if (i + 2 < n && (t[i + 1] == 'x' || t[i + 1] == 'X') && digit_value(t[i + 2]) < 16) {
            base = 16;
            i += 2;
        } else if (i + 2 < n && (t[i + 1] == 'b' || t[i + 1] == 'B') &&
                   (t[i + 2] == '0' || t[i + 2] == '1')) {
            base = 2;
            i += 2;
        } else {
            base = 8; // the 0 itself is the first octal digit
        }
    }
    const std::size_t start = i;
    std::uint64_t magnitude = 0;
    if (base == 10) {
        // The usual case: 18 decimal digits stay below the limit, so they need neither
        // the test below nor its division.
        const std::size_t fast_end = n - i > 18 ? i + 18 : n;
        for (; i < fast_end && is_digit(t[i]); ++i)
            magnitude = magnitude * 10u + static_cast<std::uint64_t>(t[i] - '0');
    }
    const std::uint64_t limit = negative ? (std::uint64_t{1} << 63) : (std::uint64_t{1} << 63) - 1;
    const auto ubase = static_cast<std::uint64_t>(base);
    std::uint64_t cutoff = 0;
    std::uint64_t cut_digit = 0;
    if (i < n && digit_value(t[i]) < base) {
        // One division a number, not one a digit: a save holds thousands of numbers.
        cutoff = limit / ubase;
        cut_digit = limit % ubase;
    }
    bool overflow = false;
    for (; i < n; ++i) {
        const int d = digit_value(t[i]);
        if (d >= base)
            break;
        const auto ud = static_cast<std::uint64_t>(d);
        if (magnitude > cutoff || (magnitude == cutoff && ud > cut_digit))
            overflow = true;
        else if (!overflow)
            magnitude = magnitude * ubase + ud;
    }
    if (i == start)
        return 0; // no digits: nothing converted
    if (overflow) {
        out = negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    } else {
        out = negative ? static_cast<std::int64_t>(std::uint64_t{0} - magnitude)
                       : static_cast<std::int64_t>(magnitude);
    }
    return i;
}

// ---- family 1 ------------------------------------------------------------------------

namespace detail {

std::int64_t sexp_int_value_or_none(SexpRef v)
{
    std::string_view t;
    std::size_t readable = 0;
    if (!atom_bytes(v, t, readable) || t.empty())
        return kSexpNoInt;
    bool negative = false;
    if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        t.remove_prefix(1);
        --readable;
        if (t.empty())
            return kSexpNoInt;
    }
    if (t.size() <= 8 && readable >= 8) {
        // Eight digits stay within the int32 range.
        const std::int64_t m = eight_digits_value(t.data(), t.size());
        if (m < 0)
            return kSexpNoInt;
        return negative ? -m : m;
    }
    // Checked after every digit, in 64 bits: below the limit before a digit, the next
    // value cannot wrap.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (char c : t) {
        if (!is_digit(c))
            return kSexpNoInt;
        magnitude = magnitude * 10u + static_cast<std::uint64_t>(c - '0');
        if (magnitude > limit)
            return kSexpNoInt;
    }
    const auto m = static_cast<std::int64_t>(magnitude);
    return negative ? -m : m;
}

float sexp_float_value_or_nan(SexpRef v)
{
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    std::string_view t;
    std::size_t readable = 0;
    if (!atom_bytes(v, t, readable))
        return kNone;
    ParseStorage& st = *v.storage;
    if (st.float_cache.empty())
        st.float_cache.assign(st.nodes.size(), std::numeric_limits<float>::quiet_NaN());
    float& cached = st.float_cache[v.index];
    if (std::isinf(cached))
        return kNone;
    if (!std::isnan(cached))
        return cached;
    // What the short conversion takes is integer or decimal text, in range.
    if (float value; convert_short_decimal(t, value)) {
        cached = value;
        return value;
    }
    if (sexp_is_decimal_text(t) || sexp_is_integer_text(t)) {
        const FloatConversion c = convert_float(t);
        if (c.consumed_all && !c.range_error) {
            cached = c.value;
            return c.value;
        }
    }
    cached = std::numeric_limits<float>::infinity();
    return kNone;
}

} // namespace detail

std::optional<std::string_view> sexp_text_by_key(SexpRef list, std::string_view key)
{
    return sexp_text_value(sexp_value_by_key(list, key, 0));
}

std::optional<std::string_view> sexp_text_value(SexpRef v)
{
    std::string_view t;
    std::size_t readable = 0;
    if (leaf_bytes(v, t, readable) == kSexpList)
        return std::nullopt;
    return t;
}

std::optional<std::string> sexp_string_by_key(SexpRef list, std::string_view key)
{
    std::string_view t;
    std::size_t readable = 0;
    if (leaf_bytes(sexp_value_by_key(list, key, 0), t, readable) == kSexpList)
        return std::nullopt;
    return std::string(t);
}

// ---- family 2 --------------------------------------------------------------------------

std::optional<std::int32_t> sexp_atom_int(SexpRef node)
{
    if (!is_atom(node))
        return std::nullopt;
    const std::string_view text = sexp_node_text(node);
    if (sexp_is_integer_text(text)) {
        std::string_view t = text;
        bool negative = false;
        if (t[0] == '+' || t[0] == '-') {
            negative = t[0] == '-';
            t.remove_prefix(1);
        }
        std::uint32_t magnitude = 0;
        bool overflow = false;
        for (char c : t) {
            const std::uint32_t d = static_cast<std::uint32_t>(c - '0');
            if (magnitude > (0xFFFFFFFFu - d) / 10u) {
                overflow = true;
                break;
            }
            magnitude = magnitude * 10u + d;
        }
        if (!overflow) {
            if (!negative && magnitude <= 2147483647u)
                return static_cast<std::int32_t>(magnitude);
            if (negative && magnitude <= 2147483648u)
                return static_cast<std::int32_t>(0u - magnitude);
        }
        return std::nullopt; // out of range: not decimal text either
    }
    if (sexp_is_decimal_text(text)) {
        const FloatConversion c = convert_float(text);
        if (!c.consumed_all)
            return std::nullopt;
        const float f = c.value;
        // Outside the int32 range (or infinite) the cut has no meaningful value: absent.
        if (!(f >= -2147483648.0f && f < 2147483648.0f))
            return std::nullopt;
        return static_cast<std::int32_t>(f);
    }
    return std::nullopt;
}

std::optional<std::int32_t> sexp_atom_int(const ParseStorage* storage, std::uint32_t index)
{
    return sexp_atom_int(ref_of(storage, index));
}

std::optional<float> sexp_atom_float(SexpRef node)
{
    if (!is_atom(node))
        return std::nullopt;
    const std::string_view t = sexp_node_text(node);
    if (!sexp_is_integer_text(t) && !sexp_is_decimal_text(t))
        return std::nullopt;
    const FloatConversion c = convert_float(t);
    if (!c.consumed_all)
        return std::nullopt;
    return c.value;
}

std::optional<float> sexp_atom_float(const ParseStorage* storage, std::uint32_t index)
{
    return sexp_atom_float(ref_of(storage, index));
}

std::optional<std::string> sexp_optional_string(SexpRef node)
{
    if (!sexp_node_valid(node))
        return std::nullopt;
    const std::uint8_t kind = node.storage->nodes[node.index].kind;
    if (kind != kSexpString && kind != kSexpAtom)
        return std::nullopt;
    return std::string(sexp_node_text(node));
}

std::optional<std::string> sexp_optional_string(const ParseStorage* storage, std::uint32_t index)
{
    return sexp_optional_string(ref_of(storage, index));
}

std::optional<std::int32_t> sexp_int_at_key(SexpRef list, std::string_view key)
{
    return sexp_atom_int(sexp_value_by_key(list, key, 0));
}
std::optional<std::int32_t> sexp_int_at_key(const ParseStorage* storage, std::uint32_t list,
                                            std::string_view key)
{
    return sexp_int_at_key(ref_of(storage, list), key);
}
std::optional<float> sexp_float_at_key(SexpRef list, std::string_view key)
{
    return sexp_atom_float(sexp_value_by_key(list, key, 0));
}
std::optional<float> sexp_float_at_key(const ParseStorage* storage, std::uint32_t list, std::string_view key)
{
    return sexp_float_at_key(ref_of(storage, list), key);
}
std::optional<std::string> sexp_string_at_key(SexpRef list, std::string_view key)
{
    return sexp_optional_string(sexp_value_by_key(list, key, 0));
}
std::optional<std::string> sexp_string_at_key(const ParseStorage* storage, std::uint32_t list,
                                              std::string_view key)
{
    return sexp_string_at_key(ref_of(storage, list), key);
}

// ---- family 3 ---------------------------------------------------------------------------

bool sexp_read_number(std::string& error, SexpRef value, std::int64_t& out)
{
    if (!is_atom(value)) {
        set_error(error, kSexpErrExpectedNumber);
        return false;
    }
    const std::string_view t = sexp_node_text(value);
    std::int64_t v = 0;
    const std::size_t used = sexp_prefixed_int(t, v);
    out = v;
    if (t.empty() || used != t.size()) {
        set_error(error, {kSexpErrNotANumber, t});
        return false;
    }
    return true;
}

bool sexp_read_keyed_number(std::string& error, SexpRef list, std::string_view name, std::int16_t& out)
{
    const SexpRef row = sexp_find_list(list, name);
    if (!sexp_node_valid(row)) {
        set_error(error, {"missing (", name, ")"});
        return false;
    }
    std::int64_t v = 0;
    if (!sexp_read_number(error, sexp_nth_child(row, 1), v))
        return false;
    out = static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(v) & 0xFFFFu));
    return true;
}

bool sexp_read_keyed_numbers(std::string& error, SexpRef list, std::string_view name, std::int16_t* values,
                             std::size_t count, std::int16_t fallback, bool allow_fewer)
{
    const SexpRef row = sexp_find_list(list, name);
    if (!sexp_node_valid(row)) {
        set_error(error, {"missing (", name, " ...)"});
        return false;
    }
    return sexp_read_row_numbers(error, row, name, values, count, fallback, allow_fewer);
}

bool sexp_read_row_numbers(std::string& error, SexpRef row, std::string_view name, std::int16_t* values,
                           std::size_t count, std::int16_t fallback, bool allow_fewer)
{
    const std::uint32_t children = sexp_child_count(row);
    const std::size_t n = children > 0 ? children - 1 : 0;
    if (n > count || (n < count && !allow_fewer)) {
        set_error(error, {"(", name, ") has ", std::to_string(n), " values"});
        return false;
    }
    SexpRef v = sexp_second_child(row);
    for (std::size_t i = 0; i < count; ++i) {
        values[i] = fallback;
        if (i >= n)
            continue;
        std::int64_t x = 0;
        if (!sexp_read_number(error, v, x))
            return false;
        values[i] =
            static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(x) & 0xFFFFu));
        v = sexp_next_sibling(v);
    }
    return true;
}

// ---- family 4 ------------------------------------------------------------------------------

std::int32_t sexp_node_int(SexpRef node)
{
    if (!sexp_node_valid(node))
        return 0;
    std::string_view t;
    std::size_t readable = 0;
    if (atom_bytes(node, t, readable) && !t.empty()) {
        // The usual plain decimal: at most 8 digits, not a leading 0 (octal), nothing after.
        const std::size_t sign = t[0] == '-' || t[0] == '+' ? 1 : 0;
        const std::size_t digits = t.size() - sign;
        if (digits >= 1 && digits <= 8 && readable - sign >= 8 && (t[sign] != '0' || digits == 1)) {
            const std::int64_t m = eight_digits_value(t.data() + sign, digits);
            if (m >= 0)
                return static_cast<std::int32_t>(t[0] == '-' ? -m : m);
        }
    }
    std::int64_t v = 0;
    sexp_prefixed_int(sexp_node_text(node), v);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

std::int32_t sexp_int_value_at(SexpRef list, std::string_view key, std::uint32_t a)
{
    return sexp_node_int(sexp_value_by_key(list, key, a));
}

std::int32_t actor_index_by_name(std::string_view name)
{
    static constexpr std::string_view kActors[28] = {
        "yuki",  "roy",   "tenka",  "siba",   "dj",   "mil",    "maiko", "mion", "namb", "suku",
        "sagi",  "lunch", "pepper", "aturo",  "ed",   "glik",   "naomi", "nin",  "nin2", "mask",
        "mask2", "miz",   "red",    "goggle", "mini", "salary", "otaku", "board"};
    for (std::int32_t i = 0; i < 28; ++i) {
        if (name == kActors[i])
            return i;
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < name.size() && (name[i] == '+' || name[i] == '-')) {
        negative = name[i] == '-';
        ++i;
    }
    std::int64_t v = 0;
    for (; i < name.size() && is_digit(name[i]); ++i) {
        v = v * 10 + (name[i] - '0');
        if (v > 2147483648LL)
            v = 2147483648LL; // clamp (atoi would be undefined)
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL)
        v = 2147483647LL;
    return static_cast<std::int32_t>(v);
}

} // namespace bsexp
