#pragma once

// The small integer steps every pass shares: 32-bit sums that wrap, clamps, and
// division rounded half away from zero. Named once here so each pass rounds and wraps
// the same way.

#include <cstdint>
#include <limits>

namespace fixed {

// The signed 32-bit range, as 64-bit values for the comparisons of wider sums.
inline constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// a + b, a - b and a * b in 64-bit wrapping arithmetic, for sums of wrapped products and
// cross products of long vectors that may leave the 64-bit range.
inline std::int64_t wrap_add64(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
inline std::int64_t wrap_sub64(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
inline std::int64_t wrap_mul64(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}
// v shifted left by k (0..63) on its bits, wrapping as the 64-bit shift does.
inline std::int64_t wrap_shl64(std::int64_t v, int k)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(v) << k);
}

// a + b and a - b in 32-bit wrapping arithmetic, as the original sums wrap.
inline std::int32_t wrap_add(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t wrap_sub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// a * b in 32-bit wrapping arithmetic.
inline std::int32_t wrap_mul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// A whole number as 16.16, wrapping as the 32-bit shift does.
inline std::int32_t wrap_shl16(std::int32_t whole)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole) << 16);
}

// v's 32 bits read unsigned, modulo n (n > 0): the row a counter names however far it has
// run, a negative one included.
inline std::int32_t wrap_index(std::int32_t v, std::int32_t n)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) % static_cast<std::uint32_t>(n));
}

// a - b without the 32-bit wrap: the exact difference of two coordinates.
inline std::int64_t wide_sub(std::int32_t a, std::int32_t b)
{
    return std::int64_t{a} - std::int64_t{b};
}

// x^2 + y^2 + z^2 of exact differences, in 64-bit wrapping arithmetic as the original sums.
inline std::uint64_t wide_length_sq(std::int64_t x, std::int64_t y, std::int64_t z)
{
    return static_cast<std::uint64_t>(x * x) + static_cast<std::uint64_t>(y * y) +
           static_cast<std::uint64_t>(z * z);
}

// Magnitude of a signed value without the overflow of negating INT64_MIN.
inline std::uint64_t magnitude(std::int64_t v)
{
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// v within lo..hi (lo <= hi).
inline std::int64_t clamp64(std::int64_t v, std::int64_t lo, std::int64_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}
// The same for bounds within the 32-bit range.
inline std::int32_t clamp32(std::int64_t v, std::int64_t lo, std::int64_t hi)
{
    return static_cast<std::int32_t>(clamp64(v, lo, hi));
}

// n / d rounded to nearest, halves away from zero, not clamped; d must not be 0.
// 128-bit so that 2|r| and INT64_MIN / -1 cannot overflow.
inline __int128 div_nearest(__int128 n, __int128 d)
{
    __int128 q = n / d;
    const __int128 r = n % d;
    const __int128 abs_r = r < 0 ? -r : r;
    const __int128 abs_d = d < 0 ? -d : d;
    if (2 * abs_r >= abs_d) {
        q += ((n < 0) == (d < 0)) ? 1 : -1;
    }
    return q;
}

// div_nearest clamped to the signed 32-bit range; a zero divisor gives the saturated
// value of n's sign (0 for n = 0).
inline std::int32_t div_round_wide(__int128 n, __int128 d)
{
    if (d == 0) {
        return n > 0   ? static_cast<std::int32_t>(kInt32Max)
               : n < 0 ? static_cast<std::int32_t>(kInt32Min)
                       : 0;
    }
    constexpr __int128 kWideMin = -static_cast<__int128>(std::numeric_limits<std::int64_t>::max());
    constexpr __int128 kWideMax = std::numeric_limits<std::int64_t>::max();
    if (n >= kWideMin && n <= kWideMax && d >= kWideMin && d <= kWideMax) {
        // The same rounding in 64 bits: |r| < |d|, so |r| >= |d| - |r| is 2|r| >= |d|.
        const auto n64 = static_cast<std::int64_t>(n);
        const auto d64 = static_cast<std::int64_t>(d);
        std::int64_t q = n64 / d64;
        const std::uint64_t abs_r = magnitude(n64 % d64);
        const std::uint64_t abs_d = magnitude(d64);
        if (abs_r >= abs_d - abs_r) {
            q += ((n64 < 0) == (d64 < 0)) ? 1 : -1;
        }
        return static_cast<std::int32_t>(clamp64(q, kInt32Min, kInt32Max));
    }
    const __int128 q = div_nearest(n, d);
    return q > kInt32Max   ? static_cast<std::int32_t>(kInt32Max)
           : q < kInt32Min ? static_cast<std::int32_t>(kInt32Min)
                           : static_cast<std::int32_t>(q);
}

} // namespace fixed
