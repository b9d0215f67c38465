#pragma once

// Internal byte scans of the parser and the estimate (not part of the interface).
// Each tests 16 bytes at a time with SSE2 where available and finishes byte by byte;
// none reads outside [p, end).

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bsexp::detail {

// Whitespace: the bytes 9 to 13 and 32.
inline bool sexp_is_space(unsigned char c)
{
    return c == 32 || (c >= 9 && c <= 13);
}

// Bytes that end an atom: whitespace, '(' and ')'.
struct AtomStopTable {
    bool stop[256] = {};
    constexpr AtomStopTable()
    {
        for (int c = 9; c <= 13; ++c)
            stop[c] = true;
        stop[32] = true;
        stop[static_cast<unsigned char>('(')] = true;
        stop[static_cast<unsigned char>(')')] = true;
    }
};
inline constexpr AtomStopTable kAtomStop{};

// Bytes that interrupt a string: '"', '\\', CR, LF.
struct StringStopTable {
    bool stop[256] = {};
    constexpr StringStopTable()
    {
        stop[static_cast<unsigned char>('"')] = true;
        stop[static_cast<unsigned char>('\\')] = true;
        stop[13] = true;
        stop[10] = true;
    }
};
inline constexpr StringStopTable kStringStop{};

// First byte in [p, end) that ends an atom, or end.
inline const char* scan_atom_end(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i open = _mm_set1_epi8('(');
    const __m128i close = _mm_set1_epi8(')');
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i four = _mm_set1_epi8(4);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i m = _mm_or_si128(_mm_cmpeq_epi8(v, space),
                                 _mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, close)));
        const __m128i t = _mm_sub_epi8(v, nine); // 9..13 -> 0..4 (unsigned)
        m = _mm_or_si128(m, _mm_cmpeq_epi8(_mm_min_epu8(t, four), t));
        const int mask = _mm_movemask_epi8(m);
        if (mask != 0)
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && !kAtomStop.stop[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

// First byte in [p, end) that is '"', '\\', CR or LF, or end.
inline const char* scan_string_special(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                                       _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        const int mask = _mm_movemask_epi8(m);
        if (mask != 0)
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && !kStringStop.stop[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

// The byte an escape (backslash + c) stands for.
inline char sexp_escape_byte(char c)
{
    switch (c) {
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return c; // '"', '\\' and any other byte stand for themselves
    }
}

} // namespace bsexp::detail
